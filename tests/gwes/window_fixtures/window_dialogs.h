// Ids of the dialog the window system tests load from their resources.
#define IDD_PAYMENT 300
#define IDC_AMOUNT 1001
#define IDC_MEMO 1002
#define IDC_PRINT 1003
#define IDC_CASH 1004
#define IDC_CARD 1005
#define IDC_METHODS 1006
#define IDC_TITLE 1007

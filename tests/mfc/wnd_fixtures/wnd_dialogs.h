// Ids of the framework tests' resources.
#define IDD_ORDER 4712
#define IDC_NOTE 1001
#define IDC_METHOD 1002
#define IDC_PLACES 1003
#define IDC_DATE 1004
#define IDR_TOOL 178
#define IDR_BUTTONS 180
#define ID_CMD_FIRST 32841
#define ID_CMD_SECOND 32845
#define ID_CMD_HOME 32851
#define ID_CMD_ABOUT 32788

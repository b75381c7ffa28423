// Ids of the resource test script.
#define IDD_SAMPLE 134
#define IDD_SAMPLE_EX 135
#define IDM_TOOL 178
#define IDR_TOOLBAR 180
#define IDB_CHECK 186
#define IDI_APP 133
#define IDC_NAME 1001
#define IDC_KIND 1002
#define IDC_PICTURE 1063
#define IDS_HELLO 103
#define IDS_VERSION 32815
#define IDS_EMPTY_NEXT 104
#define ID_CONNECT 32872
#define ID_ABOUT 32788
#define IDC_OPTION 1003

#ifdef NOT_DEFINED_ANYWHERE
// Passed over while the symbol above is undefined, so IDC_NAME stays 1001; a compiler ignoring the
// condition would take 9999.
#define IDC_NAME 9999
#endif

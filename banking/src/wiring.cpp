// The screens of this library behind the centre pages' zones. A new screen
// is one more line here.
#include "banking/wiring.h"

#include "banking/banking_documents.h"
#include "banking/company_screens.h"
#include "banking/employee_screens.h"
#include "banking/time_tracking_window.h"

namespace {

// Ties zones of the centre pages to the functions that open their screens. WireBankingScreens
// hands this table to the program's services, together with the document screens and the two
// functions that show and end the time tracking window.
const ScreenOpener kBankingScreens[] = {
    {CenterZone::CompanyChartOfAccounts, &RunChartOfAccounts},
    {CenterZone::CompanyCardCharges, &RunCardCharge},
    {CenterZone::CompanyChecks, &RunCheck},
    {CenterZone::CompanyCheckRegister, &RunCheckRegister},
    {CenterZone::EmployeeEmployees, &RunEmployeeCheck},
    {CenterZone::EmployeePayrollItems, &RunPayrollItemCheck},
    {CenterZone::EmployeeTimeTracking, &RunTimeTracking},
    {CenterZone::EmployeeWeeklyTimesheet, &RunWeeklyTimesheet},
};

}  // namespace

// Fills the object it is given, so a fresh ProgramServices must be assigned before this call, not
// after it.
void WireBankingScreens(ProgramServices& services) {
  services.screenOpeners.Add(kBankingScreens);
  WireBankingDocuments(services.documentScreens);
  services.showTimeTracking.Wire(&ShowTimeTrackingWindow);
  services.endTimeTracking.Wire(&EndTimeTrackingWindow);
}

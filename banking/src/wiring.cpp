// The screens of this library behind the centre pages' zones. A new screen
// is one more line here.
#include "banking/wiring.h"

#include "banking/banking_documents.h"
#include "banking/company_screens.h"
#include "banking/employee_screens.h"
#include "banking/time_tracking_window.h"

namespace {

const ScreenOpener kBankingScreens[] = {
    {CenterPage::Company, 19, &RunChartOfAccounts},
    {CenterPage::Company, 20, &RunCardCharge},
    {CenterPage::Company, 21, &RunCheck},
    {CenterPage::Company, 22, &RunCheckRegister},
    {CenterPage::Employee, 15, &RunEmployeeCheck},
    {CenterPage::Employee, 16, &RunPayrollItemCheck},
    {CenterPage::Employee, 17, &RunTimeTracking},
    {CenterPage::Employee, 18, &RunWeeklyTimesheet},
};

}  // namespace

void WireBankingScreens(ProgramServices& services) {
  services.screenOpeners.Add(kBankingScreens);
  WireBankingDocuments(services.documentScreens);
  services.showTimeTracking.Wire(&ShowTimeTrackingWindow);
  services.endTimeTracking.Wire(&EndTimeTrackingWindow);
}

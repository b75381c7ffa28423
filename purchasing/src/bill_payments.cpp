// Bill payments summed per bill, and the payment methods by stored type.
#include "purchasing/bill_payments.h"

#include "app/appdata.h"
#include "app/open_amount.h"
#include "store/document_status.h"

namespace {

const TCHAR kCheckText[] = u"Check";
const TCHAR kCardText[] = u"Credit Card";

}  // namespace

// Sums the unsent payments stored under the bill's local id; a negative exceptPaymentId leaves
// none out. With 30.00 local, 20.00 sent and 50.00 under the excepted id, it returns 30.00 and a
// count of 1.
double PaidOnBill(CAppData& app, short billId, int exceptPaymentId, int* count) {
  CBillPaymentArray payments;
  app.m_billPaymentTable.LoadByField(payments, BILLPAY_BILL_LOCAL_ID, billId);
  double paid = 0.0;
  int summed = 0;
  for (INT_PTR i = 0; i < payments.GetSize(); ++i) {
    const CBillPaymentRecord& payment = payments[i];
    if (exceptPaymentId >= 0 && payment.GetShortValue(BILLPAY_PDAID) == exceptPaymentId) continue;
    // A sent payment is in its bill's Amount already, until it is removed.
    if (payment.GetShortValue(BILLPAY_STATUS) == DOC_SENT) continue;
    paid += payment.GetDoubleValue(BILLPAY_AMOUNT);
    ++summed;
  }
  // The count tells a bill without counted payments from one whose payments add up to 0.00.
  if (count != nullptr) *count = summed;
  return paid;
}

double OpenAmountOfBill(CAppData& app, const CRecord& bill, int exceptPaymentId) {
  return OpenAmount(bill.GetDoubleValue(BILL_AMOUNT), PaidOnBill(app, bill.GetShortValue(BILL_PDAID), exceptPaymentId));
}

// Case is ignored, and an empty or unknown text becomes PAY_BY_OTHER, whose wording
// MethodOfPayType cannot give back: it returns an empty string.
short PayTypeOfMethod(const CString& method) {
  if (method.CompareNoCase(kCheckText) == 0) return PAY_BY_CHECK;
  if (method.CompareNoCase(kCardText) == 0) return PAY_BY_CARD;
  return PAY_BY_OTHER;
}

CString MethodOfPayType(short payType) {
  if (payType == PAY_BY_CHECK) return kCheckText;
  if (payType == PAY_BY_CARD) return kCardText;
  return CString();
}

// The banking uploads as the back end books them: a check (178) or credit
// card charge (174) line by line, item lines by quantity and price and,
// after the line whose "ProductID" is "-8", expense lines by their amount;
// a check register entry (179) as a payment or a deposit.
#pragma once

struct soap;
class ns1__ParaList;

// The refusal of a banking upload the back end cannot book, or null when
// the command is not one of them or the document may be stored.
ns1__ParaList* RefuseBankingUpload(struct soap* soap, ns1__ParaList* in);

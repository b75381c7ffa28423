// A second handheld's stock move, sent straight to the stand-in server on a
// session of its own. Included first: the server client's socket names come
// before the device's.
#pragma once

#include "../deskserver/deskserver_client.h"

#include <string>

namespace inventory_test {

// The other handheld's transfer of units out of the store's MUG-BLU; the
// server's verdict (its "error1").
inline std::string OtherHandheldMovesOut(int port, int units) {
  const std::string session = SessionOf(PostOnce(port, LogOnBody(kPlainLogOn, "counter")));
  const std::string body =
      "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\""
      " xmlns:n=\"http://wsp.brookmere.example/ProductDB\"><e:Header><n:Token>" + session +
      "</n:Token><n:ID>127.0.0.1</n:ID></e:Header><e:Body><n:execPara><in0><command>130</command>"
      "<companyName>Harbour Street Store</companyName><intPara1>7</intPara1>"
      "<confPara1><keylist>absvalue</keylist><valuelist>0</valuelist><size>1</size></confPara1>"
      "<confsPara1><keylist>productID</keylist><keylist>inventory</keylist><valuelist>MUG-BLU</valuelist>"
      "<valuelist>-" + std::to_string(units) + "</valuelist><size>2</size></confsPara1>"
      "</in0></n:execPara></e:Body></e:Envelope>";
  return Element(PostOnce(port, body), "error1");
}

}  // namespace inventory_test

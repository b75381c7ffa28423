// The second handheld's stock move, in a file of its own: the server
// client's socket names must come before any device header.
#include "other_handheld_support.h"

#include "../deskserver/deskserver_client.h"

namespace inventory_test {

std::string OtherHandheldMovesOut(int port, int units) {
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

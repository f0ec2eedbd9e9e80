#include <morielcommuns14/Quotaris.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

String btpPublisherKey() {
  // The build passes the key as a narrow literal of plain ASCII hexadecimal digits.
  return fromNarrow(MC14_BTP_CLE_EDIT);
}

const Members& Quotaris::members() {
  static const Members m = constantMembers({
      MC14_FIELD(Quotaris, C_BtpCD),
      MC14_FIELD(Quotaris, C_BtpInternet),
      MC14_FIELD(Quotaris, C_BtpIDEdit),
      MC14_FIELD(Quotaris, C_BtpCleEdit),
      MC14_FIELD(Quotaris, C_BtpNomLog),
  });
  return m;
}

}  // namespace MorielCommuns14

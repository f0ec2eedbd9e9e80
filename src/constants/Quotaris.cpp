#include <morielcommuns14/Quotaris.h>

#include "frame/binding.h"

namespace MorielCommuns14 {

String btpPublisherKey() {
  // The build passes the key as a narrow literal of plain ASCII hexadecimal digits.
  return fromNarrow(MC14_BTP_CLE_EDIT);
}

const Members& Quotaris::members() {
  static const Members m = ClassBuilder<Quotaris>()
                               .def_readwrite<&Quotaris::C_BtpCD>("C_BtpCD")
                               .def_readwrite<&Quotaris::C_BtpInternet>("C_BtpInternet")
                               .def_readwrite<&Quotaris::C_BtpIDEdit>("C_BtpIDEdit")
                               .def_readwrite<&Quotaris::C_BtpCleEdit>("C_BtpCleEdit")
                               .def_readwrite<&Quotaris::C_BtpNomLog>("C_BtpNomLog")
                               .build();
  return m;
}

}  // namespace MorielCommuns14

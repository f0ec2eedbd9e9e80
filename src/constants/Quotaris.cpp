/*
 * Supplies a build-time key as a String and, separately, publishes five C_Btp constants by name,
 * registering Quotaris under number 5.
 */
#include <morielcommuns14/Quotaris.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

// Converts the literal again on every call and returns the result by value, so changing the key
// means rebuilding. This function is not in the member table below.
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

MC14_REGISTER_CLASS(5, Quotaris, Global, "{14352CDA-9428-41FC-84AB-5188533F7BC3}", "{5A21DB19-B438-473B-8FE9-764E125C9A25}");

}  // namespace MorielCommuns14

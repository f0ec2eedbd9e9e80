// The parameters handed to the building price library.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>

#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

// The suite's publisher key at the price library (16 lower-case hexadecimal characters), as the
// build configured it.
MC14_EXPORT String btpPublisherKey();

class MC14_EXPORT Quotaris final : public Dispatch<Quotaris> {
 public:
  String C_BtpCD = u"Mode CD";
  String C_BtpInternet = u"Mode Internet";
  String C_BtpIDEdit = u"KRN10";
  // Set per deployment at build time; never written in the sources.
  String C_BtpCleEdit = btpPublisherKey();
  String C_BtpNomLog = u"CORVANDE";

  static const Members& members();
};

}  // namespace MorielCommuns14

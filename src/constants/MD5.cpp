/*
 * Publishes eighteen constants of the MD5 class by name and registers it under number 17. No
 * digest is computed here: the code only binds fields to names, in a table created at the first
 * call to members().
 */
#include <morielcommuns14/MD5.h>

#include "frame/binding.h"
#include "frame/class_registration.h"

namespace MorielCommuns14 {

const Members& MD5::members() {
  // After OFFSET_4 and MAXINT_4, the S entries form a four by four grid in which both digits run
  // from 1 to 4. S23, for example, is the third entry of the second group. Swapping two digits in
  // a string would still compile but publish the wrong field.
  static const Members m = ClassBuilder<MD5>()
                               .def_readwrite<&MD5::OFFSET_4>("OFFSET_4")
                               .def_readwrite<&MD5::MAXINT_4>("MAXINT_4")
                               .def_readwrite<&MD5::S11>("S11")
                               .def_readwrite<&MD5::S12>("S12")
                               .def_readwrite<&MD5::S13>("S13")
                               .def_readwrite<&MD5::S14>("S14")
                               .def_readwrite<&MD5::S21>("S21")
                               .def_readwrite<&MD5::S22>("S22")
                               .def_readwrite<&MD5::S23>("S23")
                               .def_readwrite<&MD5::S24>("S24")
                               .def_readwrite<&MD5::S31>("S31")
                               .def_readwrite<&MD5::S32>("S32")
                               .def_readwrite<&MD5::S33>("S33")
                               .def_readwrite<&MD5::S34>("S34")
                               .def_readwrite<&MD5::S41>("S41")
                               .def_readwrite<&MD5::S42>("S42")
                               .def_readwrite<&MD5::S43>("S43")
                               .def_readwrite<&MD5::S44>("S44")
                               .build();
  return m;
}

MC14_REGISTER_CLASS(17, MD5, Global, "{307DDA78-99C7-4393-8661-E3B4F10885F4}", "{AA46F631-DBC5-4570-908E-2A3B8C1A7F6E}");

}  // namespace MorielCommuns14

// What the COM face offers the Windows programs built beside the server (the type library writer): the
// runtime's identifiers and values as the platform's, converted the one way the server converts them.
#pragma once
#include <windows.h>
#include <oaidl.h>

#include <morielcommuns14/guid.h>
#include <morielcommuns14/variant.h>

namespace MorielCommuns14::com {

// The runtime's identifiers as the platform's and back.
GUID toGUID(const Guid& g);
Guid fromGUID(const GUID& g);

// Runtime value -> VARIANT (the target is initialised, not cleared first). An array goes as an array of
// its element type, so that a client's array comes back as it was given; with variantArrays, as an array
// of VARIANT, the form script clients can read, which members declared with an array type give them.
void toVariant(const Variant& v, VARIANT* out, bool variantArrays = false);

}  // namespace MorielCommuns14::com

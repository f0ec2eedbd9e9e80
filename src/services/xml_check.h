// What the parser lets through but well-formed XML does not, private to the library: the merge refuses
// a text with an attribute given twice or "--" in a comment rather than carry it into its output.
#pragma once

#include <pugixml.hpp>

namespace MorielCommuns14::xmlcheck {

// How the parser's tree is read: its own records directly, or through its API. Both give the same
// answers; the direct way is only sound where allowedReading() gives it.
enum class Reading { Direct, Api };

// Direct when a probe document shows that the library in use lays out its records as the direct way
// reads them, Api otherwise. Probed once.
Reading allowedReading();

// Whether a node by itself (its attributes, a comment's text) holds only what well-formed XML can.
bool acceptable(pugi::xml_node n, Reading way);
// The same for a node and everything under it, in document order; deep nesting does not exhaust the
// stack.
bool wellFormed(pugi::xml_node n, Reading way);

}  // namespace MorielCommuns14::xmlcheck

// Automation dates as ISO 8601 text, for the rpc protocol's peers.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace mc14 {

// "YYYY-MM-DD", optionally followed by "THH:MM", ":SS" and a fraction of a second ("." and up to nine
// digits; a blank may stand for the T), years 100 to 9999, as an automation date (days since
// 30 December 1899, the time of day as the fraction's size whatever the sign). Nothing when the text is
// not such a date.
std::optional<double> parseIsoDate(std::string_view text);

// An automation date as "YYYY-MM-DDTHH:MM:SS" (to the nearest second); nothing outside years 100 to 9999.
std::optional<std::string> formatIsoDate(double date);

}  // namespace mc14

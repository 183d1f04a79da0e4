#pragma once
// S("…"): a text of the forms written in UTF-8 in the source.
#include <QString>

namespace vlt::kepyo {
namespace {

inline QString S(const char* text) { return QString::fromUtf8(text); }

}  // namespace
}  // namespace vlt::kepyo

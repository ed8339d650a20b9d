#include "platform/FileName.h"

#include "platform/Registry.h"

// The registry's text conversions are the system's, without near characters.
TFileName::TFileName(const std::string& text) : Wide(TRegistryText::FromString(text).Exact()), Shown(text) {}

TFileName TFileName::operator+(const std::string& tail) const { return FromExact(Wide + TFileName(tail).Wide); }

TFileName TFileName::FromExact(std::u16string exact)
{
    TFileName name;
    name.Shown = TRegistryText::FromExact(exact).Text();
    name.Wide = std::move(exact);
    return name;
}

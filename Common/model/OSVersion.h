#pragma once

#include <compare>

#include <wx/string.h>

// A device operating-system version. Its two-byte form, used in dump
// headers and OS images, packs major (5 bits) and minor (3 bits) into the
// first byte and the build into the second.
class COSVersion
{
public:
    COSVersion() = default;
    COSVersion(unsigned char first, unsigned char second);

    int Major = 0;
    int Minor = 0;
    int Build = 0;

    // "major.minor.build" with a two-digit build, e.g. "2.1.02".
    wxString ToString() const;

    auto operator<=>(const COSVersion& other) const = default;
    bool operator==(const COSVersion& other) const = default;
};

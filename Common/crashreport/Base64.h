#pragma once

#include <cstddef>
#include <string>

// Appends the Base64 form of the bytes to the text, in lines of 72
// characters (54 bytes each; the last line may be shorter), each ended by a
// line feed. No bytes give no text.
void EncodeBase64Lines(const unsigned char* bytes, std::size_t count, std::string& text);

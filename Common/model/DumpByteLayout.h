#pragma once

#include <cstdint>
#include <span>

// How a model writes one byte of its dump: what a save needs to know to put
// back the bits of the byte that the model does not hold.
class CDumpByteLayout
{
public:
    // One field over the whole byte.
    static constexpr uint8_t kWholeByte[] = {0xFF};

    // The same layout for a block that starts at offset start of the dump.
    constexpr CDumpByteLayout InBlockAt(int start) const
    {
        CDumpByteLayout layout = *this;
        if (MeaningTo > MeaningFrom)
        {
            layout.MeaningFrom += start;
            layout.MeaningTo += start;
        }
        return layout;
    }

    // The fields that share the byte, each as the mask of its bits; a bit in
    // none of them is never written by the model.
    std::span<const uint8_t> Fields = kWholeByte;
    // The bytes from MeaningFrom up to MeaningTo decide what this byte means
    // (the bytes of a name, the type of a control record): once any of them
    // is written otherwise than at load, this byte is written whole as the
    // model holds it.
    int MeaningFrom = 0;
    int MeaningTo = 0;
    // Whether two values of the byte read back as the same fields; null
    // when each field reads alone whatever the others hold.
    bool (*ReadsAlike)(uint8_t a, uint8_t b) = nullptr;
};

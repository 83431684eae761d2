/*
 * Compresses and expands files with LZW codes that start 9 bits wide and grow to 14; code 256
 * restarts the dictionary, 257 ends the stream, and bits are packed most significant first. The
 * compressor finds (prefix code, byte) pairs in an open-addressing hash table through find_match,
 * while the expander indexes the same arrays directly by code and unwinds strings through
 * decode_string. compress and expand both reset the shared bit buffers, width and counters with
 * InitGlobalVar before they run.
 */
#include "toolkit/CLZW.h"

#include "os/WholeFileWriter.h"

#include <algorithm>

namespace {

constexpr int kInitialWidth = 9;
constexpr int kMaxWidth = 14;
// A prime a little above 2^14, so the open-addressing table never fills.
constexpr int kTableSize = 18041;
// A byte shifted by 6 reaches at most 16320, and XOR with a prefix below 16384 stays below 16384,
// inside the table.
constexpr int kHashShift = kMaxWidth - 8;
constexpr unsigned kResetCode = 256;
constexpr unsigned kEndCode = 257;
constexpr unsigned kFirstCode = 258;
constexpr unsigned kLargestByte = 255;
constexpr long kCheckInterval = 100;
// The ratio is output as a percent of input, so the first check resets only when output already
// exceeds input.
constexpr long kFirstRatio = 100;
constexpr long kProgressStep = 1000;
// Each dictionary code adds one byte to an older string, so no string of a full 14-bit dictionary
// is longer than the number of codes: every stream the compressor writes expands.
constexpr int kDecodeStackSize = 1 << kMaxWidth;

constexpr unsigned largestCodeOf(int width) {
    return (1u << width) - 1;
}

} // namespace

// -1 marks a free hash slot; the expander indexes the other two arrays by code, and 16383 fits
// below 18041.
CLZW::CLZW()
    : m_codeValues(kTableSize, -1), m_prefixCodes(kTableSize), m_appendChars(kTableSize),
      m_decodeStack(kDecodeStackSize) {}

bool CLZW::compress(const char* inPath, const char* outPath) {
    return os::transcodeFile(inPath, outPath, [this](std::FILE* in, std::FILE* out) {
        InitGlobalVar();
        compress(in, out);
        return true;
    });
}

bool CLZW::expand(const char* inPath, const char* outPath) {
    return os::transcodeFile(inPath, outPath, [this](std::FILE* in, std::FILE* out) {
        InitGlobalVar();
        return expand(in, out);
    });
}

void CLZW::InitGlobalVar() {
    m_width = kInitialWidth;
    m_maxCode = largestCodeOf(kInitialWidth);
    m_bytesIn = 0;
    m_bytesOut = 0;
    m_checkpoint = kCheckInterval;
    m_bitCount = 0;
    m_bitBuffer = 0;
    m_inBitCount = 0;
    m_inBitBuffer = 0;
}

int CLZW::find_match(unsigned prefix, unsigned character) const {
    int index = static_cast<int>((character << kHashShift) ^ prefix);
    // The probe steps back by `offset` and wraps: index 5 has offset 18036 and goes to 5 - 18036 +
    // 18041 = 10.
    const int offset = index == 0 ? 1 : kTableSize - index;
    for (;;) {
        if (m_codeValues[index] == -1)
            return index;
        if (m_prefixCodes[index] == prefix && m_appendChars[index] == character)
            return index;
        index -= offset;
        if (index < 0)
            index += kTableSize;
    }
}

int CLZW::decode_string(int depth, unsigned code) {
    // Bytes are pushed from the string's last byte to its first; a code of 255 or below is the
    // string's first byte and stops the walk.
    while (code > kLargestByte) {
        if (depth >= kDecodeStackSize)
            return -1;
        m_decodeStack[depth++] = m_appendChars[code];
        code = m_prefixCodes[code];
    }
    if (depth >= kDecodeStackSize)
        return -1;
    m_decodeStack[depth] = static_cast<unsigned char>(code);
    return depth;
}

int CLZW::input_code(std::FILE* in) {
    // Bits sit left-aligned in the 32-bit buffer; whole bytes are added while room for another
    // remains, so up to 32 bits are held.
    while (m_inBitCount <= 24) {
        const int c = std::getc(in);
        if (c == EOF)
            break;
        m_inBitBuffer |= static_cast<std::uint32_t>(c) << (24 - m_inBitCount);
        m_inBitCount += 8;
    }
    // At the end of the input, leftover bits fewer than a code's width yield -1.
    if (m_inBitCount < m_width)
        return -1;
    const auto code = static_cast<int>(m_inBitBuffer >> (32 - m_width));
    m_inBitBuffer <<= m_width;
    m_inBitCount -= m_width;
    return code;
}

void CLZW::output_code(std::FILE* out, unsigned code) {
    // The code goes right after the pending bits; at most 7 bits are pending and codes are at most
    // 14 wide, so it fits in 32.
    m_bitBuffer |= static_cast<std::uint32_t>(code) << (32 - m_width - m_bitCount);
    m_bitCount += m_width;
    while (m_bitCount >= 8) {
        std::putc(static_cast<int>(m_bitBuffer >> 24), out);
        m_bitBuffer <<= 8;
        m_bitCount -= 8;
        ++m_bytesOut;
    }
}

void CLZW::compress(std::FILE* in, std::FILE* out) {
    std::printf("Compressing\n");
    std::fill(m_codeValues.begin(), m_codeValues.end(), -1);
    // An empty input has no string to write: the end code alone follows.
    const int first = std::getc(in);
    if (first != EOF) {
        unsigned nextCode = kFirstCode;
        long lastRatio = kFirstRatio;
        long inputCount = 1;
        m_bytesIn = 1;
        unsigned string = static_cast<unsigned>(first);
        for (int c; (c = std::getc(in)) != EOF;) {
            ++m_bytesIn;
            if (++inputCount % kProgressStep == 0)
                std::putchar('.');
            const auto character = static_cast<unsigned>(c);
            const int slot = find_match(string, character);
            if (m_codeValues[slot] != -1) {
                string = static_cast<unsigned>(m_codeValues[slot]);
                continue;
            }
            if (nextCode <= m_maxCode) {
                m_codeValues[slot] = static_cast<int>(nextCode++);
                m_prefixCodes[slot] = string;
                m_appendChars[slot] = static_cast<unsigned char>(character);
            }
            output_code(out, string);
            string = character;
            if (nextCode <= m_maxCode)
                continue;
            // Widening happens before the next code is written, so the first code written after
            // defining 511 uses 10 bits.
            if (m_width < kMaxWidth) {
                std::putchar('+');
                m_maxCode = largestCodeOf(++m_width);
            } else if (m_bytesIn > m_checkpoint) {
                // A full dictionary that no longer fits the data: start a new one.
                const long ratio = m_bytesOut * 100 / m_bytesIn;
                // Restart when the ratio has grown worse since the last check; the reset code
                // still goes out at the old 14-bit width.
                if (ratio > lastRatio) {
                    output_code(out, kResetCode);
                    std::putchar('C');
                    m_width = kInitialWidth;
                    m_maxCode = largestCodeOf(kInitialWidth);
                    nextCode = kFirstCode;
                    m_bytesIn = 0;
                    m_bytesOut = 0;
                    lastRatio = kFirstRatio;
                    std::fill(m_codeValues.begin(), m_codeValues.end(), -1);
                } else {
                    lastRatio = ratio;
                }
                m_checkpoint = m_bytesIn + kCheckInterval;
            }
        }
        output_code(out, string);
        // The expander defines one more code on reading the last string and widens on it.
        if (nextCode == m_maxCode && m_width < kMaxWidth) {
            m_maxCode = largestCodeOf(++m_width);
            std::putchar('+');
        }
    }
    output_code(out, kEndCode);
    // Three more codes push the end code's last bits out of the accumulator.
    for (int i = 0; i < 3; ++i)
        output_code(out, 0);
    std::putchar('\n');
}

bool CLZW::expand(std::FILE* in, std::FILE* out) {
    std::printf("Expanding\n");
    unsigned nextCode = kFirstCode;
    bool atStart = true;
    unsigned oldCode = 0;
    unsigned char firstByte = 0;
    long codeCount = 0;
    bool complete = false;
    for (int read; (read = input_code(in)) >= 0;) {
        const auto code = static_cast<unsigned>(read);
        if (code == kEndCode) {
            complete = true;
            break;
        }
        // After the start or a reset the dictionary is empty: only a byte can come.
        if (atStart) {
            // A dictionary code here is malformed input; the loop stops and the stream counts as
            // incomplete.
            if (code > kLargestByte)
                break;
            atStart = false;
            oldCode = code;
            firstByte = static_cast<unsigned char>(code);
            std::putc(static_cast<int>(code), out);
            continue;
        }
        if (code == kResetCode) {
            std::putchar('C');
            m_width = kInitialWidth;
            m_maxCode = largestCodeOf(kInitialWidth);
            nextCode = kFirstCode;
            atStart = true;
            continue;
        }
        if (++codeCount % kProgressStep == 0)
            std::putchar('.');
        // Only codes already defined, or the one about to be, can be right.
        if (code > nextCode)
            break;
        int top;
        // A code equal to nextCode is the entry the compressor just made from the last string: old
        // string "a" followed by code 258 decodes as "a" plus its first byte, "aa".
        if (code == nextCode) {
            // The code being defined: the previous string followed by its own first byte.
            m_decodeStack[0] = firstByte;
            top = decode_string(1, oldCode);
        } else {
            top = decode_string(0, code);
        }
        if (top < 0)
            break;
        firstByte = m_decodeStack[top];
        for (int i = top; i >= 0; --i)
            std::putc(m_decodeStack[i], out);
        if (nextCode <= m_maxCode) {
            m_prefixCodes[nextCode] = oldCode;
            m_appendChars[nextCode] = firstByte;
            // The expander defines each entry one code later than the compressor, so it widens
            // when nextCode reaches m_maxCode: defining 510 at width 9 makes nextCode 511, and the
            // next code is read in 10 bits, as it was written.
            if (++nextCode == m_maxCode && m_width < kMaxWidth) {
                std::putchar('+');
                m_maxCode = largestCodeOf(++m_width);
            }
        }
        oldCode = code;
    }
    std::putchar('\n');
    // False when the input ended or turned out malformed before the end code.
    return complete;
}

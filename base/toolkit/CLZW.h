#pragma once
// CLZW: compresses and expands whole files with LZW, codes growing from 9 to 14 bits, and a
// dictionary reset when the compression ratio starts to fall. Progress goes to standard output.
// An empty input compresses to the end code alone, which expands to an empty file.
// The output file is written whole, or left as it was when the input cannot be read to its end
// or the write fails.

#include <cstdint>
#include <cstdio>
#include <vector>

class CLZW {
public:
    CLZW();
    virtual ~CLZW() = default;
    // A copy owns copies of the tables; there is no move, so no object is ever left without them.
    CLZW(const CLZW&) = default;
    CLZW& operator=(const CLZW&) = default;

    // False when a path is null, a file does not open or the output could not be written.
    bool compress(const char* inPath, const char* outPath);
    // False also when the input is not a complete compressed file: expansion stops at the first
    // code that cannot be right, or at the end of the input when no end code came; the bytes
    // expanded until then stay in the output file.
    bool expand(const char* inPath, const char* outPath);

private:
    void InitGlobalVar();
    // The slot of (prefix, byte) in the compressor's hash table, or the free slot where it goes.
    int find_match(unsigned prefix, unsigned character) const;
    // Writes the bytes of code's string backwards into the decode stack from `depth` on; returns
    // the index of its first byte, or -1 when the string does not fit.
    int decode_string(int depth, unsigned code);
    // The next code of the input, or -1 when the input ends before a whole code.
    int input_code(std::FILE* in);
    void output_code(std::FILE* out, unsigned code);
    void compress(std::FILE* in, std::FILE* out);
    bool expand(std::FILE* in, std::FILE* out);

    std::vector<int> m_codeValues;            // compressor's hash table: code per slot, -1 when free
    std::vector<unsigned> m_prefixCodes;      // per slot (compressor) or per code (expander)
    std::vector<unsigned char> m_appendChars; // likewise
    std::vector<unsigned char> m_decodeStack;
    int m_width = 9;
    long m_bytesIn = 0;
    long m_bytesOut = 0;
    unsigned m_maxCode = 511;
    long m_checkpoint = 100;
    int m_bitCount = 0;
    std::uint32_t m_bitBuffer = 0;
    int m_inBitCount = 0;
    std::uint32_t m_inBitBuffer = 0;
};

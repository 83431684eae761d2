#pragma once
// CLZSS: compresses and expands whole files with LZSS (4096-byte ring buffer, matches of 3 to 18
// bytes found through binary search trees). The compressed file has no header and no end marker.
// The compressor reports progress on standard output. The output file is written whole, or left as
// it was when the input cannot be read to its end or the write fails.

#include <array>
#include <cstdio>

class CLZSS {
public:
    virtual ~CLZSS() = default;

    // Compresses inPath into outPath; does nothing when a path is null or a file does not open.
    void Encode(const char* inPath, const char* outPath);
    // Expands inPath into outPath; does nothing when a path is null or a file does not open.
    void Decode(const char* inPath, const char* outPath);

private:
    static constexpr int N = 4096;      // ring buffer size
    static constexpr int F = 18;        // longest match
    static constexpr int THRESHOLD = 2; // matches this short or shorter go out as literals
    static constexpr int NIL = N;       // "no node" in the trees

    void InitTree();
    void InsertNode(int r);
    void DeleteNode(int p);
    void Encode(std::FILE* in, std::FILE* out);
    void Decode(std::FILE* in, std::FILE* out);

    // The last F - 1 bytes mirror the first ones, so a match compares without wrapping.
    std::array<unsigned char, N + F - 1> m_ringBuffer{};
    int m_matchPosition = 0;
    int m_matchLength = 0;
    std::array<int, N + 1> m_leftSons{};
    // The last 256 entries are the roots of the trees, one per first byte.
    std::array<int, N + 257> m_rightSons{};
    std::array<int, N + 1> m_parents{};
};

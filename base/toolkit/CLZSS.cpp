#include "toolkit/CLZSS.h"

#include "os/Files.h"
#include "os/NumberText.h"
#include "os/WholeFileWriter.h"

namespace {

constexpr long kProgressStep = 1024;

} // namespace

void CLZSS::Encode(const char* inPath, const char* outPath) {
    os::transcodeFile(inPath, outPath, [this](std::FILE* in, std::FILE* out) {
        Encode(in, out);
        return true;
    });
}

void CLZSS::Decode(const char* inPath, const char* outPath) {
    os::transcodeFile(inPath, outPath, [this](std::FILE* in, std::FILE* out) {
        Decode(in, out);
        return true;
    });
}

void CLZSS::InitTree() {
    for (int i = N + 1; i <= N + 256; ++i)
        m_rightSons[i] = NIL;
    for (int i = 0; i < N; ++i)
        m_parents[i] = NIL;
}

// Inserts the string of F bytes at ring position r into its tree and leaves the longest match
// found on the way in m_matchPosition / m_matchLength. An equally long older string is replaced
// by the new one, so matches point at the most recent occurrence.
void CLZSS::InsertNode(int r) {
    const unsigned char* key = &m_ringBuffer[r];
    int p = N + 1 + key[0];
    int cmp = 1;
    m_rightSons[r] = m_leftSons[r] = NIL;
    m_matchLength = 0;
    for (;;) {
        if (cmp >= 0) {
            if (m_rightSons[p] == NIL) {
                m_rightSons[p] = r;
                m_parents[r] = p;
                return;
            }
            p = m_rightSons[p];
        } else {
            if (m_leftSons[p] == NIL) {
                m_leftSons[p] = r;
                m_parents[r] = p;
                return;
            }
            p = m_leftSons[p];
        }
        int i = 1;
        for (; i < F; ++i)
            if ((cmp = key[i] - m_ringBuffer[p + i]) != 0)
                break;
        if (i > m_matchLength) {
            m_matchPosition = p;
            if ((m_matchLength = i) >= F)
                break;
        }
    }
    m_parents[r] = m_parents[p];
    m_leftSons[r] = m_leftSons[p];
    m_rightSons[r] = m_rightSons[p];
    m_parents[m_leftSons[p]] = r;
    m_parents[m_rightSons[p]] = r;
    if (m_rightSons[m_parents[p]] == p)
        m_rightSons[m_parents[p]] = r;
    else
        m_leftSons[m_parents[p]] = r;
    m_parents[p] = NIL;
}

void CLZSS::DeleteNode(int p) {
    if (m_parents[p] == NIL)
        return;
    int q;
    if (m_rightSons[p] == NIL) {
        q = m_leftSons[p];
    } else if (m_leftSons[p] == NIL) {
        q = m_rightSons[p];
    } else {
        q = m_leftSons[p];
        if (m_rightSons[q] != NIL) {
            do {
                q = m_rightSons[q];
            } while (m_rightSons[q] != NIL);
            m_rightSons[m_parents[q]] = m_leftSons[q];
            m_parents[m_leftSons[q]] = m_parents[q];
            m_leftSons[q] = m_leftSons[p];
            m_parents[m_leftSons[p]] = q;
        }
        m_rightSons[q] = m_rightSons[p];
        m_parents[m_rightSons[p]] = q;
    }
    m_parents[q] = m_parents[p];
    if (m_rightSons[m_parents[p]] == p)
        m_rightSons[m_parents[p]] = q;
    else
        m_leftSons[m_parents[p]] = q;
    m_parents[p] = NIL;
}

void CLZSS::Encode(std::FILE* in, std::FILE* out) {
    InitTree();
    // Flag byte first, then up to eight items of one or two bytes.
    unsigned char group[17] = {0};
    int groupLength = 1;
    unsigned char mask = 1;
    int s = 0;
    int r = N - F;
    // Start from a ring full of a byte that is common in text, so early matches find something.
    for (int i = s; i < r; ++i)
        m_ringBuffer[i] = ' ';
    int len = 0;
    for (int c; len < F && (c = std::getc(in)) != EOF; ++len)
        m_ringBuffer[r + len] = static_cast<unsigned char>(c);
    long textSize = len;
    if (textSize == 0)
        return;
    long codeSize = 0;
    long printCount = 0;
    // The F strings ending in the spaces go in first, in this order, which keeps the trees from
    // degenerating; the whole string just read goes in last and sets the first match.
    for (int i = 1; i <= F; ++i)
        InsertNode(r - i);
    InsertNode(r);
    do {
        // Near the end of the text a match may reach beyond the bytes that are left.
        if (m_matchLength > len)
            m_matchLength = len;
        if (m_matchLength <= THRESHOLD) {
            m_matchLength = 1;
            group[0] |= mask;
            group[groupLength++] = m_ringBuffer[r];
        } else {
            group[groupLength++] = static_cast<unsigned char>(m_matchPosition);
            group[groupLength++] = static_cast<unsigned char>(((m_matchPosition >> 4) & 0xF0) |
                                                              (m_matchLength - (THRESHOLD + 1)));
        }
        if ((mask <<= 1) == 0) {
            std::fwrite(group, 1, static_cast<size_t>(groupLength), out);
            codeSize += groupLength;
            group[0] = 0;
            groupLength = 1;
            mask = 1;
        }
        const int lastMatchLength = m_matchLength;
        int i = 0;
        for (int c; i < lastMatchLength && (c = std::getc(in)) != EOF; ++i) {
            DeleteNode(s);
            m_ringBuffer[s] = static_cast<unsigned char>(c);
            if (s < F - 1)
                m_ringBuffer[s + N] = static_cast<unsigned char>(c);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            InsertNode(r);
        }
        if ((textSize += i) > printCount) {
            std::printf("%12ld\r", textSize);
            printCount += kProgressStep;
        }
        // After the end of the input only the bytes still in the look-ahead remain to be coded.
        while (i++ < lastMatchLength) {
            DeleteNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len)
                InsertNode(r);
        }
    } while (len > 0);
    if (groupLength > 1) {
        std::fwrite(group, 1, static_cast<size_t>(groupLength), out);
        codeSize += groupLength;
    }
    std::printf("In : %ld bytes\n", textSize);
    std::printf("Out: %ld bytes\n", codeSize);
    std::printf("Out/In: %s\n", os::formatFixed(static_cast<double>(codeSize) / textSize, 3).c_str());
}

void CLZSS::Decode(std::FILE* in, std::FILE* out) {
    for (int i = 0; i < N - F; ++i)
        m_ringBuffer[i] = ' ';
    int r = N - F;
    // The high byte counts the eight flag bits still to use.
    unsigned flags = 0;
    for (;;) {
        if (((flags >>= 1) & 0x100) == 0) {
            const int c = std::getc(in);
            if (c == EOF)
                break;
            flags = static_cast<unsigned>(c) | 0xFF00;
        }
        if (flags & 1) {
            const int c = std::getc(in);
            if (c == EOF)
                break;
            std::putc(c, out);
            m_ringBuffer[r++] = static_cast<unsigned char>(c);
            r &= N - 1;
        } else {
            const int low = std::getc(in);
            if (low == EOF)
                break;
            const int high = std::getc(in);
            if (high == EOF)
                break;
            // Twelve bits of position always address the ring; the length is 3 to 18.
            const int position = low | ((high & 0xF0) << 4);
            const int length = (high & 0x0F) + THRESHOLD + 1;
            for (int k = 0; k < length; ++k) {
                const unsigned char c = m_ringBuffer[(position + k) & (N - 1)];
                std::putc(c, out);
                m_ringBuffer[r++] = c;
                r &= N - 1;
            }
        }
    }
}

#include "hostapp/session/SharedObjectName.h"

#include "os/Files.h"

#include <elf.h>

#include <cstring>
#include <vector>

namespace cad {

namespace {

// Reads a T at `offset` when the whole of it lies inside the bytes.
template <typename T> std::optional<T> readAt(std::string_view bytes, std::uint64_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// The file offset of a virtual address, through the loadable segment that holds it.
std::optional<std::uint64_t> fileOffset(const std::vector<Elf64_Phdr>& segments, std::uint64_t address) {
    for (const Elf64_Phdr& segment : segments)
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr &&
            address - segment.p_vaddr < segment.p_filesz)
            return segment.p_offset + (address - segment.p_vaddr);
    return std::nullopt;
}

} // namespace

std::optional<std::string> sharedObjectNameOf(std::string_view bytes) {
    const auto header = readAt<Elf64_Ehdr>(bytes, 0);
    if (!header || std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64 || header->e_ident[EI_DATA] != ELFDATA2LSB ||
        header->e_type != ET_DYN || header->e_phentsize != sizeof(Elf64_Phdr))
        return std::nullopt;
    std::vector<Elf64_Phdr> segments;
    for (std::uint64_t i = 0; i < header->e_phnum; ++i) {
        const auto segment = readAt<Elf64_Phdr>(bytes, header->e_phoff + i * sizeof(Elf64_Phdr));
        if (!segment)
            return std::nullopt;
        segments.push_back(*segment);
    }
    for (const Elf64_Phdr& dynamic : segments) {
        if (dynamic.p_type != PT_DYNAMIC)
            continue;
        std::optional<std::uint64_t> nameOffset, strings;
        for (std::uint64_t at = dynamic.p_offset; at - dynamic.p_offset < dynamic.p_filesz;
             at += sizeof(Elf64_Dyn)) {
            const auto entry = readAt<Elf64_Dyn>(bytes, at);
            if (!entry || entry->d_tag == DT_NULL)
                break;
            if (entry->d_tag == DT_SONAME)
                nameOffset = entry->d_un.d_val;
            else if (entry->d_tag == DT_STRTAB)
                strings = fileOffset(segments, entry->d_un.d_ptr);
        }
        if (!nameOffset || !strings || *strings > bytes.size() || *nameOffset >= bytes.size() - *strings)
            return std::nullopt;
        const std::string_view rest = bytes.substr(*strings + *nameOffset);
        const std::size_t end = rest.find('\0');
        if (end == std::string_view::npos || end == 0)
            return std::nullopt;
        return std::string(rest.substr(0, end));
    }
    return std::nullopt;
}

std::optional<std::string> sharedObjectName(std::string_view path) {
    std::string bytes;
    if (!os::readFile(path, bytes))
        return std::nullopt;
    return sharedObjectNameOf(bytes);
}

} // namespace cad

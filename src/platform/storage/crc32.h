// CRC-32 (IEEE 802.3, reflected, as in zlib) over a byte span: the checksum of stored files.
// Standalone; no table is built at run time.
#pragma once

#include <cstdint>
#include <span>

namespace pindrow {

// CRC-32 of `bytes`; Crc32({}) is 0. Crc32 of "123456789" is 0xCBF43926.
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace pindrow

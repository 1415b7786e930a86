// Writer and reader of text blocks and their small string helpers.
#include "hostx/text_block.h"

#include <cstring>

#include "base/utl.h"
#include "hostx/param_ids.h"

namespace {

constexpr char kOpen = static_cast<char>(0xAE);
constexpr char kClose = static_cast<char>(0xAF);
constexpr char kLineMark = 0x01;
// Together with TXB_CHUNK this limits a text that is read to 10,000,000 bytes.
constexpr int kMaxChunks = 100000;

}  // namespace

// Returns a negative value on failure. Null and empty texts both give the bare header TXB0, which
// the reader answers with null.
int Txb_Write_Text_Block(FILE* stream, const char* text) {
  if (!stream) return -1;
  int length = text ? static_cast<int>(std::strlen(text)) : 0;
  int result = std::fprintf(stream, "TXB%d\n", length);
  // A text of 250 bytes goes out as chunks of 100, 100 and 50; a failed write ends the loop.
  for (int start = 0; start < length && result >= 0; start += TXB_CHUNK) {
    char chunk[TXB_CHUNK + 4];
    int n = length - start < TXB_CHUNK ? length - start : TXB_CHUNK;
    chunk[0] = kOpen;
    for (int i = 0; i < n; ++i)
      chunk[1 + i] = text[start + i] == '\n' ? kLineMark : text[start + i];
    chunk[1 + n] = kClose;
    chunk[2 + n] = '\n';
    chunk[3 + n] = '\0';
    result = std::fputs(chunk, stream);
  }
  return result;
}

char* Txb_Read_Text_Block(FILE* stream) {
  if (!stream) return nullptr;
  int c;
  while ((c = std::getc(stream)) == ' ' || c == '\n' || c == '\r') {
  }
  if (c != 'T') return nullptr;
  int length = 0;
  if (std::getc(stream) != 'X' || std::getc(stream) != 'B') return nullptr;
  if (std::fscanf(stream, "%d", &length) != 1 || length < 1) return nullptr;
  // A length no block of chunks can fill is a broken file, not a request
  // for gigabytes.
  if (length > kMaxChunks * TXB_CHUNK) return nullptr;
  // The extra zeroed byte keeps the text terminated, even when reading stops early.
  char* text = static_cast<char*>(
      Mem_Calloc(__FILE__, __LINE__, "Txb", static_cast<unsigned>(length) + 1, 1));
  if (!text) return nullptr;
  int have = 0;
  char chunk[TXB_CHUNK + 2];
  // The chunk limit also ends a run of empty chunks, which would never raise have.
  for (int k = 0; k < kMaxChunks && have < length; ++k) {
    // A chunk longer than 100 bytes or beyond the declared length is broken.
    int n = Jov_Read_Delimited_Checked(stream, chunk, sizeof chunk, kOpen, kClose);
    // A broken chunk ends the reading, and the text gathered so far is returned.
    if (n < 0 || n > TXB_CHUNK || have + n > length) break;
    for (int i = 0; i < n; ++i) text[have + i] = chunk[i] == kLineMark ? '\n' : chunk[i];
    have += n;
  }
  return text;
}

// Copies at most length characters. A null text becomes a single line feed, which is why at least
// two bytes are allocated even for length 0.
char* Txb_Copy_String(const char* text, int length) {
  if (length < 0) length = 0;
  int size = (length < 1 ? 1 : length) + 1;
  char* copy =
      static_cast<char*>(Mem_Calloc(__FILE__, __LINE__, "Txb", static_cast<unsigned>(size), 1));
  if (!copy) return nullptr;
  if (!text) {
    copy[0] = '\n';
  } else {
    std::strncpy(copy, text, static_cast<std::size_t>(length));
  }
  return copy;
}

// Counts the terminator, so an empty text gives 1 and only null gives 0.
int Txb_String_Size(const char* text) {
  return text ? static_cast<int>(std::strlen(text)) + 1 : 0;
}

void Txb_Free(void* text) {
  if (text) Mem_Free(__FILE__, __LINE__, "Txb", text);
}

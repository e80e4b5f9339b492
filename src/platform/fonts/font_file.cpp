#include "platform/fonts/font_file.h"

#include <cstdio>

namespace tavo {

namespace {

FILE* fileOf(FT_Stream stream) { return static_cast<FILE*>(stream->descriptor.pointer); }

// FreeType's read: with no bytes asked for, a seek that answers 0 on success.
unsigned long readFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  const bool placed = std::fseek(fileOf(stream), static_cast<long>(offset), SEEK_SET) == 0;
  if (count == 0) return placed ? 0 : 1;
  return placed ? std::fread(buffer, 1, count, fileOf(stream)) : 0;
}

// Called once, by FT_Done_Face or by a failed FT_Open_Face, which touch the stream no more.
void closeFontFile(FT_Stream stream) {
  std::fclose(fileOf(stream));
  delete stream;
}

}  // namespace

FT_Error openFaceFile(FT_Library library, const std::string& path, FT_Long index, FT_Face* face) {
  FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) return FT_Err_Cannot_Open_Resource;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  if (size <= 0) {
    std::fclose(file);
    return FT_Err_Cannot_Open_Stream;
  }
  auto* stream = new FT_StreamRec{};
  stream->descriptor.pointer = file;
  stream->size = static_cast<unsigned long>(size);
  stream->read = readFontFile;
  stream->close = closeFontFile;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = stream;
  return FT_Open_Face(library, &args, index, face);
}

}  // namespace tavo

#pragma once
// A face opened from its file, the file opened close-on-exec: FreeType's own opening is not, and
// a program the game starts (the help's viewer) would hold every font file open.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace tavo {

// As FT_New_Face; the file is closed with the face (FT_Done_Face).
FT_Error openFaceFile(FT_Library library, const std::string& path, FT_Long index, FT_Face* face);

}  // namespace tavo

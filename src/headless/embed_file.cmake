# Writes a C++ source holding the bytes of INPUT: cmake -DINPUT=... -DOUTPUT=... -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "#include \"headless/embedded_atlas.h\"\n\nnamespace glomper {\nnamespace {\nconst uint8_t ATLAS_BYTES[] = {\n${bytes}\n};\n}\n\nstd::span<const uint8_t> EmbeddedAtlas() { return ATLAS_BYTES; }\n\n} // namespace glomper\n")

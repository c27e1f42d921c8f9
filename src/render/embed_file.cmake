# Writes a C++ source whose function FUNCTION (declared in render/embedded_files.h) returns the
# bytes of INPUT:  cmake -DINPUT=... -DOUTPUT=... -DFUNCTION=... -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "#include \"render/embedded_files.h\"\n\nnamespace glomper {\nnamespace {\nconst uint8_t BYTES[] = {\n${bytes}\n};\n}\n\nstd::span<const uint8_t> ${FUNCTION}() { return BYTES; }\n\n} // namespace glomper\n")

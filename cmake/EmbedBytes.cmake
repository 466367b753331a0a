# Writes a file's bytes as a C++ array the program carries, for the build's drawings.
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DHEADER=folder/Name.hpp -DNAME=kName -P EmbedBytes.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "#include \"${HEADER}\"\n\nnamespace voxtrench {\nnamespace {\nconst std::uint8_t kBytes[] = {\n    ${bytes}\n};\n}  // namespace\nconst std::span<const std::uint8_t> ${NAME}{kBytes};\n}  // namespace voxtrench\n")

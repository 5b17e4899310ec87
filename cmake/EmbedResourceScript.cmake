file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "((['][^']+['],){16})" "\\1\n    " bytes "${bytes}")
string(MAKE_C_IDENTIFIER "${NAME}" ident)
file(WRITE ${OUT} "// Generated from ${SOURCE}; do not edit.
#include \"vcl/Resources.h\"

namespace {
const char data[] = {
    ${bytes}'\\0'};
const vcl::TResourceRegistration registration{\"${NAME}\", \"${SOURCE}\", std::string_view(data, ${size})};
} // namespace
")

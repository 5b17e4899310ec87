# Writes the designs' text into OUT as the model's MainDesign and AboutDesign.
set(body "")
foreach(pair "MainDesign;${MAIN}" "AboutDesign;${ABOUT}")
    list(GET pair 0 ident)
    list(GET pair 1 file)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" hexlen)
    math(EXPR size "${hexlen} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(REGEX REPLACE "((['][^']+['],){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND body "
namespace {
constexpr char ${ident}Text[] = {
    ${bytes}'\\0'};
} // namespace
const std::string_view ${ident}(${ident}Text, ${size});
")
endforeach()
file(WRITE ${OUT} "// Generated from the forms' designs; do not edit.
#include \"model/DesignTabOrder.h\"

namespace glasgow_model {
${body}
} // namespace glasgow_model
")

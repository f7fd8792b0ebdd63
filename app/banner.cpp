#include "banner.h"

namespace {

const char16_t prog_ver1[] = u"Quorv\n"
                             u"(C) 2019-2026 The Quorv authors\n";
// The build date as the compiler states it ("Mar  2 2019").
const char prog_ver2[] = __DATE__ "\n";

} // namespace

QString APP_Banner() {
    return QString::fromUtf16(prog_ver1) + QString::fromLatin1(prog_ver2);
}

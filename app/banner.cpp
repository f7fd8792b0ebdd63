#include "banner.h"

const char16_t prog_ver1[] = u"Quorv\n"
                             u"(C) 2019-2026 The Quorv authors\n";
const char prog_ver2[] = __DATE__ "\n";

QString APP_Banner() {
    return QString::fromUtf16(prog_ver1) + QString::fromLatin1(prog_ver2);
}

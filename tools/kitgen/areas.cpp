// The one list of what kitgen writes: add your area's writer here (declared in kitgen.h).
#include "tools/kitgen/kitgen.h"

namespace kitgen {

void writeAll(Output& out)
{
    writeTestScenes(out);
    writeServicesGallery(out);
    writeWorkshopScenes(out);
    writeWorkshopAssembly(out);
    writeDressupScenes(out);
    writeCleaningScenes(out);
}

} // namespace kitgen

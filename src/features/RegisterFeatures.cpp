#include "features/RegisterFeatures.h"

void registerFeatureScreens()
{
}

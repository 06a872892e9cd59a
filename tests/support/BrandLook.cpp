/*
 * Applies the app's brand style by forwarding to BrandStyle.
 */
#include "support/BrandLook.h"

#include "ui/style/BrandStyle.h"

void applyBrandLook()
{
    BrandStyle::apply();
}

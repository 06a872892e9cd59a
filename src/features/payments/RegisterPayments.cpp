#include "features/payments/RegisterPayments.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"

void registerPaymentsScreens()
{
}

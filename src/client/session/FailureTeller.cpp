/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "client/session/FailureTeller.h"

FailureTeller::~FailureTeller() = default;

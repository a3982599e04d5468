#include "ownpieces.h"

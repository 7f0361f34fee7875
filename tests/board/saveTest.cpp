#include "boardFixture.h"

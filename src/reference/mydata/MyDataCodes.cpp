#include "reference/mydata/MyDataCodes.h"

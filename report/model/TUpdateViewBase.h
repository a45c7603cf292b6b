#pragma once
// The observer half of the report model's change notices lives beside its observable half.
#include "report/model/TUpdateDataBase.h"

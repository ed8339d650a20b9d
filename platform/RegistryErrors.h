#pragma once

#include "platform/Exception.h"

#include <string>

// The registry's failure messages, shared by both backends.
inline Exception GetDataFailed(const std::string& name) { return Exception("Failed to get data for '" + name + "'"); }
inline Exception InvalidDataType(const std::string& name) { return Exception("Invalid data type for '" + name + "'"); }
inline Exception SetDataFailed(const std::string& name) { return Exception("Failed to set data for '" + name + "'"); }

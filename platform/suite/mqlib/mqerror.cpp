#include "mqlib/mqerror.h"

namespace {

uint32_t nLastError = 0;

}  // namespace

void MqSetError(uint32_t nError) { nLastError = nError; }

uint32_t MqGetError() { return nLastError; }

void MqResetError() { nLastError = 0; }

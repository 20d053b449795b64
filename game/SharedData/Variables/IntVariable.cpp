/*
 * Implements wrapping 32-bit arithmetic and the int variable's operators on top of it. Each
 * operator computes through IntArithmetic, writes the result back into the asset and returns that
 * asset, so chained operators keep changing the same value.
 */
#include "game/SharedData/Variables/IntVariable.h"

#include "engine/core/reflect.h"

namespace Tarnwick::SharedData::Variables {

// In unsigned arithmetic overflow is defined (modulo 2^32), and converting back to int32_t is
// two's complement since C++20.
int32_t IntArithmetic::Add(int32_t a, int32_t b) {
  // INT32_MAX + 1 gives INT32_MIN.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t IntArithmetic::Subtract(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t IntArithmetic::Multiply(int32_t a, int32_t b) {
  // 65536 * 65536 is 2^32, which wraps to 0.
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
int32_t IntArithmetic::Divide(int32_t a, int32_t b) {
  if (b == 0) return 0;
  // Negating by subtraction wraps, so INT32_MIN stays INT32_MIN and 5 gives -5.
  if (b == -1) return Subtract(0, a);  // INT32_MIN / -1 would trap
  return a / b;
}

IntVariable& IntVariable::operator+(int32_t operand) {
  // Even a bare `variable + 1` changes the stored value: 4 becomes 5 for every reader.
  value = IntArithmetic::Add(value, operand);
  return *this;
}
IntVariable& IntVariable::operator-(int32_t operand) {
  value = IntArithmetic::Subtract(value, operand);
  return *this;
}
IntVariable& IntVariable::operator*(int32_t operand) {
  value = IntArithmetic::Multiply(value, operand);
  return *this;
}
IntVariable& IntVariable::operator/(int32_t operand) {
  value = IntArithmetic::Divide(value, operand);
  return *this;
}

}  // namespace Tarnwick::SharedData::Variables

ENGINE_REFLECT(Tarnwick::SharedData::Variables::IntVariable, Engine::Asset) {
  type.Field("value", &Tarnwick::SharedData::Variables::IntVariable::value);
  type.Method("SetValue", &Tarnwick::SharedData::Variables::IntVariable::SetValue);
  type.Menu("Shared Data/Variable/Int", "New Int Variable", -10098);
}

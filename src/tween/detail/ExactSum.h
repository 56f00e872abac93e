#pragma once
// A running sum of doubles that does not drift: Neumaier's compensated summation keeps the
// rounding error of every addition and folds it back in, so adding a frame step a million
// times lands on the correctly rounded total instead of wandering off by micro-seconds.

namespace tween::detail {

class ExactSum {
 public:
  void add(double x) {
    const double t = sum_ + x;
    // Whichever operand is larger in magnitude survives the addition; the other one's lost
    // low bits are recovered exactly.
    if ((sum_ >= 0 ? sum_ : -sum_) >= (x >= 0 ? x : -x)) {
      compensation_ += (sum_ - t) + x;
    } else {
      compensation_ += (x - t) + sum_;
    }
    sum_ = t;
  }
  double value() const { return sum_ + compensation_; }

 private:
  double sum_ = 0;
  double compensation_ = 0;
};

}  // namespace tween::detail

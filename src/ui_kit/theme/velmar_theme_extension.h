#pragma once

#include <memory>

// An extension object a theme carries and interpolates when it animates
// towards another theme. An extension meeting one of another kind (or none)
// answers itself, so a theme change never loses the receiver's values.
class VelmarThemeExtension : public std::enable_shared_from_this<VelmarThemeExtension> {
 public:
  virtual ~VelmarThemeExtension() = default;
  virtual std::shared_ptr<const VelmarThemeExtension> lerp(
      const std::shared_ptr<const VelmarThemeExtension>& other, double t) const = 0;

 protected:
  VelmarThemeExtension() = default;
  VelmarThemeExtension(const VelmarThemeExtension&) : std::enable_shared_from_this<VelmarThemeExtension>() {}
  VelmarThemeExtension& operator=(const VelmarThemeExtension&) { return *this; }

  // Helper for the concrete kinds: the receiver itself unless `other` is a T.
  template <typename T>
  std::shared_ptr<const VelmarThemeExtension> lerpAs(const T& self,
                                                     const std::shared_ptr<const VelmarThemeExtension>& other,
                                                     double t) const {
    const auto* same = dynamic_cast<const T*>(other.get());
    if (!same) return shared_from_this();
    return std::make_shared<const T>(self.lerp(*same, t));
  }
};

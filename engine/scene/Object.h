// The base of scene objects and components: it carries the liveness flag that weak Ref handles read.
#pragma once

#include <memory>

namespace Engine {

struct Liveness {
    bool alive = true;
};

class Object {
public:
    Object() : liveness(std::make_shared<Liveness>()) {}
    virtual ~Object() { liveness->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Liveness>& LivenessFlag() const { return liveness; }

private:
    std::shared_ptr<Liveness> liveness;
};

} // namespace Engine

#pragma once
// The social SDK: the game only starts it.
namespace Platform {

class SocialService {
public:
    virtual ~SocialService() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace Platform

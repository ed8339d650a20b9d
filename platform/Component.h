#pragma once

// The root of the non-visual components: each knows the component that owns
// it (none for a free-standing one). Owners hold their components as members,
// so they are destroyed with their owner.
class TComponent {
public:
    explicit TComponent(TComponent* AOwner) : FOwner(AOwner) {}
    virtual ~TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }

private:
    TComponent* FOwner;
};

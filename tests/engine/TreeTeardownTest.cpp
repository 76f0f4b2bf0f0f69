#include <gtest/gtest.h>

#include <chrono>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ProcessState.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {

int gDestroyed = 0;
int gStarted = 0;

class Counted : public Behaviour {
public:
    void Start() override { ++gStarted; }
    void OnDestroy() override { ++gDestroyed; }
};

class TreeTeardownTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProcessState::ResetAll();
        gDestroyed = 0;
    }
    void TearDown() override { ProcessState::ResetAll(); }
    static void Frame() { World::Get().Tick(1.0f / 60.0f); }
};

// Wide enough that a teardown doing a scan per child takes minutes; a linear one takes a fraction of a second
// even under the sanitizers on two cores, so the bound below only trips on the quadratic shape.
constexpr int kChildren = 100000;
constexpr auto kBound = std::chrono::seconds(20);

}  // namespace

TEST_F(TreeTeardownTest, ANodeWithAHundredThousandChildrenGoesInLinearTime) {
    enum class Way { DestroyAfterAFrame, DestroyBeforeTheFirstFrame, ClearTheWorld };
    struct Case {
        const char* name;
        Way way;
    };
    const Case cases[] = {
        {"Destroy after the children started", Way::DestroyAfterAFrame},
        // Behaviours still waiting for Start sit in a second list that must not be scanned per child.
        {"Destroy before any child started", Way::DestroyBeforeTheFirstFrame},
        {"World::Clear at shutdown", Way::ClearTheWorld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gDestroyed = 0;
        gStarted = 0;
        const std::size_t liveBefore = Object::LiveCount();
        GameObject* parent = GameObject::Create("Parent");
        for (int i = 0; i < kChildren; ++i) GameObject::Create("c", parent->transform())->AddComponent<Counted>();
        if (c.way == Way::DestroyAfterAFrame) Frame();

        const auto start = std::chrono::steady_clock::now();
        if (c.way == Way::ClearTheWorld) {
            World::Get().Clear();
        } else {
            Object::Destroy(parent);
            Frame();
        }
        const auto took = std::chrono::steady_clock::now() - start;

        EXPECT_EQ(gDestroyed, kChildren) << "every child's OnDestroy ran";
        EXPECT_EQ(gStarted, c.way == Way::DestroyAfterAFrame ? kChildren : 0) << "a destroyed behaviour never starts";
        EXPECT_EQ(World::Get().GameObjectCount(), 0u);
        EXPECT_EQ(Object::LiveCount(), liveBefore) << "every object and component was freed";
        EXPECT_LT(took, kBound) << "teardown took "
                                << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }
}

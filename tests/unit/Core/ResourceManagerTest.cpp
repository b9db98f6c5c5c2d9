// The resource manager with resource types of the test's own: get-or-create by type and name, the priority
// heap of main-thread types, loads on the manager's workers, requests from workers, unloading.
#include "Core/ResourceManager.h"
#include "Core/Messages.h"
#include "Core/ResourceHandle.h"
#include "support/HangLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace KestrinEngine;

namespace {

// What the test types record about their loads and their lives.
struct Journal {
    // Guards the two vectors, which grow together: entry i of loadThreads is the thread that
    // loaded entry i of loaded. The counters are atomic instead, since constructors and
    // destructors change them without taking the lock.
    std::mutex lock;
    std::vector<std::string> loaded;
    std::vector<std::thread::id> loadThreads;
    std::atomic<int> constructed{0};
    std::atomic<int> destroyed{0};

    void Record(const std::string& name)
    {
        std::lock_guard<std::mutex> guard(lock);
        loaded.push_back(name);
        loadThreads.push_back(std::this_thread::get_id());
    }
    void Clear()
    {
        std::lock_guard<std::mutex> guard(lock);
        loaded.clear();
        loadThreads.clear();
        constructed = 0;
        destroyed = 0;
    }
};

// Global because the manager constructs resources from a name and a priority only, which leaves no
// way to hand them a journal.
Journal journal;

// Loaded on the main thread from the heap, like scripts, shaders and fonts. A name starting with "spawn:"
// asks for the rest of its name while it loads; "throw" makes the load fail with an exception.
class MainThreadResource : public Resource {
public:
    MainThreadResource(const char* name, int priority) : Resource(name, priority) { ++journal.constructed; }
    ~MainThreadResource() override { ++journal.destroyed; }
    // A spawned request is only queued, so the outer name is recorded before the spawned one. An
    // exception leaves before Record and SetLoaded, so a failed resource is neither listed nor
    // marked as loaded.
    void Load() override
    {
        const std::string name = GetName();
        if (name == "throw")
            throw std::runtime_error("broken file");
        if (name.rfind("spawn:", 0) == 0)
            GetManager()->GetResource<MainThreadResource>(0, name.substr(6));
        journal.Record(name);
        SetLoaded();
    }
    std::string GetDirectory() const override { return "Resources/MainThread/"; }
};

// Loaded on a worker, like textures and skeletons. A name starting with "page:" asks from its worker for
// another worker resource, as a skeleton asks for its atlas page textures.
class WorkerResource : public Resource {
public:
    WorkerResource(const char* name, int priority) : Resource(name, priority) { ++journal.constructed; }
    ~WorkerResource() override { ++journal.destroyed; }
    // The page is requested before SetLoaded, so by the time a waiter sees this resource as
    // loaded, its page is already known to the manager.
    void Load() override
    {
        const std::string name = GetName();
        if (name.rfind("page:", 0) == 0)
            GetManager()->GetResource<WorkerResource>(0, name.substr(5));
        journal.Record(name);
        SetLoaded();
    }
    std::string GetDirectory() const override { return "Resources/Worker/"; }
    // This answer sends a request to the loader's workers and keeps it off the main-thread heap.
    bool LoadsAsync() const override { return true; }
};

class ResourceManagerTest : public testing::Test {
protected:
    // The journal outlives each test. The previous test's manager is gone by now, so destructions
    // it caused are wiped here and do not reach this test's counts.
    void SetUp() override { journal.Clear(); }
    // One processor gives a single loader worker, which makes the load order predictable. The
    // worker does nothing until a test starts the loader.
    ResourceManager manager{1};
};

} // namespace

TEST_F(ResourceManagerTest, SameNameGivesTheSameObjectAndKeepsTheFirstPriority)
{
    auto* first = manager.GetResource<MainThreadResource>(10, "Components/Door.lua");
    // The more urgent priority of the second request is ignored, and the resource is not queued a
    // second time.
    auto* second = manager.GetResource<MainThreadResource>(0, "Components/Door.lua");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetPriority(), 10);
    EXPECT_EQ(first->GetName(), "Components/Door.lua");
    EXPECT_EQ(first->GetManager(), &manager);
    EXPECT_FALSE(first->IsLoaded());
    EXPECT_EQ(journal.constructed.load(), 1);
    EXPECT_EQ(manager.QueuedCount(), 1u);
}

TEST_F(ResourceManagerTest, NameOfAnotherTypeGivesNull)
{
    ASSERT_NE(manager.GetResource<WorkerResource>(0, "CALIST.TTF"), nullptr);
    // Names are shared by all types. The request gives null, where a cast to the wrong type would
    // be the alternative, and constructs nothing.
    EXPECT_EQ(manager.GetResource<MainThreadResource>(0, "CALIST.TTF"), nullptr);
    EXPECT_EQ(journal.constructed.load(), 1);
}

TEST_F(ResourceManagerTest, HeapLoadsLowestPriorityFirst)
{
    manager.GetResource<MainThreadResource>(10, "ten");
    manager.GetResource<MainThreadResource>(0, "zero");
    manager.GetResource<MainThreadResource>(5, "five");
    manager.GetResource<MainThreadResource>(10, "ten again");
    manager.GetResource<MainThreadResource>(-3, "minus three");
    manager.LoadQueued();
    ASSERT_EQ(journal.loaded.size(), 5u);
    EXPECT_EQ(journal.loaded[0], "minus three");
    EXPECT_EQ(journal.loaded[1], "zero");
    EXPECT_EQ(journal.loaded[2], "five");
    // The heap promises no order between equal priorities, so either order of the two tens is
    // accepted.
    EXPECT_TRUE((journal.loaded[3] == "ten" && journal.loaded[4] == "ten again") ||
                (journal.loaded[3] == "ten again" && journal.loaded[4] == "ten"));
    EXPECT_EQ(manager.QueuedCount(), 0u);
    EXPECT_TRUE(manager.GetResource<MainThreadResource>(0, "ten")->IsLoaded());
}

TEST_F(ResourceManagerTest, LoadQueuedOnEmptyHeapReturnsAndLoadsWhatLoadsQueue)
{
    manager.LoadQueued();
    EXPECT_TRUE(journal.loaded.empty());

    manager.GetResource<MainThreadResource>(0, "spawn:Components/Helper.lua");
    // The helper is queued while this call is already running, so the call has to go on until the
    // heap is empty and not just through what it found at the start.
    manager.LoadQueued();
    ASSERT_EQ(journal.loaded.size(), 2u);
    EXPECT_EQ(journal.loaded[1], "Components/Helper.lua");
    for (auto id : journal.loadThreads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ResourceManagerTest, WorkerTypesLoadOnTheLoaderInRequestOrder)
{
    // The priorities run against the order of the requests, so a loader that sorted by priority
    // would fail the check below.
    auto* later = manager.GetResource<WorkerResource>(10, "requested first.png");
    auto* sooner = manager.GetResource<WorkerResource>(0, "requested second.png");
    EXPECT_EQ(manager.QueuedCount(), 0u);
    // Jobs count as pending even before the loader has been started.
    EXPECT_EQ(manager.GetLoader().PendingJobs(), 2);
    EXPECT_FALSE(later->IsLoaded());

    manager.GetLoader().Start(); // one processor: one loader worker, first in first out
    // The limited wait turns a stuck load into a failed test and not one that never ends.
    ASSERT_TRUE(later->WaitUntilLoaded(KestrinTest::HangLimit(std::chrono::seconds(30))));
    ASSERT_TRUE(sooner->WaitUntilLoaded(KestrinTest::HangLimit(std::chrono::seconds(30))));
    std::lock_guard<std::mutex> guard(journal.lock);
    EXPECT_EQ(journal.loaded, (std::vector<std::string>{"requested first.png", "requested second.png"}));
    for (auto id : journal.loadThreads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(manager.GetLoader().PendingJobs(), 0);
}

TEST_F(ResourceManagerTest, LoadsAreOutstandingUntilTheHeapAndTheLoaderAreDone)
{
    EXPECT_FALSE(manager.LoadsOutstanding());
    manager.GetResource<MainThreadResource>(0, "script.lua");
    EXPECT_TRUE(manager.LoadsOutstanding()) << "on the heap";
    manager.LoadQueued();
    EXPECT_FALSE(manager.LoadsOutstanding());
    auto* texture = manager.GetResource<WorkerResource>(0, "texture.png");
    EXPECT_TRUE(manager.LoadsOutstanding()) << "waiting for the loader";
    manager.GetLoader().Start();
    ASSERT_TRUE(texture->WaitUntilLoaded(KestrinTest::HangLimit(std::chrono::seconds(30))));
    // The resource is marked as loaded from inside its own Load, while the worker is still busy
    // with the job. Waiting for the resource alone would be too early for the next check.
    manager.GetLoader().WaitForCompletion();
    EXPECT_FALSE(manager.LoadsOutstanding());
}

TEST_F(ResourceManagerTest, LoadEverythingReturnsWithWhatTheLoadsRequestedLoadedToo)
{
    auto* script = manager.GetResource<MainThreadResource>(0, "spawn:library.lua");
    auto* skeleton = manager.GetResource<WorkerResource>(0, "page:atlas.png");
    manager.GetLoader().Start();
    // Both requests ask for another resource while they load, one on the heap and one on the
    // loader. A single pass over each would return with library.lua or atlas.png still waiting.
    manager.LoadEverything();
    EXPECT_FALSE(manager.LoadsOutstanding());
    EXPECT_TRUE(script->IsLoaded());
    EXPECT_TRUE(skeleton->IsLoaded());
    EXPECT_TRUE(manager.GetResource<MainThreadResource>(0, "library.lua")->IsLoaded());
    EXPECT_TRUE(manager.GetResource<WorkerResource>(0, "atlas.png")->IsLoaded());
}

TEST_F(ResourceManagerTest, LoaderHasHalfTheProcessorsPlusOneWorkers)
{
    // Integer division: 1 / 2 + 1 = 1 worker here, and 16 / 2 + 1 = 9 below.
    EXPECT_EQ(manager.GetLoader().ThreadCount(), 1u);
    ResourceManager sixteen(16);
    EXPECT_EQ(sixteen.GetLoader().ThreadCount(), 9u);
}

TEST_F(ResourceManagerTest, WorkerLoadMayRequestFurtherResources)
{
    ResourceManager busy(8);
    busy.GetLoader().Start();
    std::vector<WorkerResource*> skeletons;
    // Even numbers get a "#" before them and odd ones do not, as in shared.png#0 and shared.png1.
    // All twenty names differ, so each skeleton brings a page of its own.
    for (int i = 0; i < 20; ++i)
        skeletons.push_back(busy.GetResource<WorkerResource>(0, "page:SpineAtlases/shared.png" +
                                                                    std::string(i % 2 ? "" : "#") + std::to_string(i)));
    for (auto* skeleton : skeletons)
        ASSERT_TRUE(skeleton->WaitUntilLoaded(KestrinTest::HangLimit(std::chrono::seconds(30))));
    // The skeletons being loaded says nothing about their pages, which are separate jobs.
    busy.GetLoader().WaitForCompletion();
    // Twenty skeletons and twenty pages.
    EXPECT_EQ(journal.constructed.load(), 40);
    EXPECT_TRUE(busy.GetResource<WorkerResource>(0, "SpineAtlases/shared.png#0")->IsLoaded());
}

TEST_F(ResourceManagerTest, ConcurrentRequestsForOneNameMakeOneResource)
{
    manager.GetLoader().Start();
    std::vector<std::thread> threads;
    // Sized in advance so that the threads need no lock: each writes only its own fifty slots, for
    // example thread 3 with texture 7 writes slot 157.
    std::vector<WorkerResource*> seen(8 * 50);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                seen[t * 50 + i] = manager.GetTexture<WorkerResource>("tex" + std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
    // Looking up a name and creating its resource must be one step. Otherwise two threads could
    // both miss "tex0" and construct it twice.
    EXPECT_EQ(journal.constructed.load(), 50);
    for (int t = 1; t < 8; ++t)
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(seen[t * 50 + i], seen[i]);
}

TEST_F(ResourceManagerTest, ThrowingLoadIsReportedAndLeavesTheResourceUnloaded)
{
    std::vector<std::string> errors;
    SetMessageSink([&](const std::string& text, int level) {
        if (level == Error)
            errors.push_back(text);
    });
    auto* broken = manager.GetResource<MainThreadResource>(0, "throw");
    // Its priority of 1 puts it behind the failing resource, so it loads only if the exception
    // does not end LoadQueued.
    manager.GetResource<MainThreadResource>(1, "fine");
    manager.LoadQueued();
    // The sink refers to the local list of errors and must not outlive it.
    SetMessageSink({});
    EXPECT_FALSE(broken->IsLoaded());
    EXPECT_EQ(journal.loaded, (std::vector<std::string>{"fine"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"throw failed to load: broken file"}));
}

TEST_F(ResourceManagerTest, UnloadAllDeletesEverythingOnceAndDropsQueuedLoads)
{
    manager.GetResource<MainThreadResource>(0, "a");
    manager.GetResource<WorkerResource>(0, "b.png"); // the loader is not started: the job stays queued
    // Loads "a" alone, so that the unloading meets one loaded resource and one whose load is still
    // queued.
    manager.LoadQueued();
    manager.UnloadAll();
    EXPECT_EQ(journal.destroyed.load(), 2);
    // The queued job has to go together with its resource, or a worker started later would load a
    // deleted object.
    EXPECT_EQ(manager.GetLoader().PendingJobs(), 0);
    // After the unloading even names that were known before give null, and the construction count
    // below confirms that nothing was made anew.
    EXPECT_EQ(manager.GetResource<MainThreadResource>(0, "a"), nullptr);
    EXPECT_EQ(manager.GetResource<WorkerResource>(0, "b.png"), nullptr);
    manager.UnloadAll();
    EXPECT_EQ(journal.destroyed.load(), 2);
    EXPECT_EQ(journal.constructed.load(), 2);
}

TEST_F(ResourceManagerTest, HandlesCountTheirHolders)
{
    auto* first = manager.GetResource<MainThreadResource>(0, "first");
    auto* second = manager.GetResource<MainThreadResource>(0, "second");
    {
        ResourceHandle<MainThreadResource> holder(first);
        ResourceHandle<MainThreadResource> copy = holder;
        EXPECT_EQ(first->GetUserCount(), 2);
        // Set gives up the old resource and takes the new one, so one use moves from first to
        // second.
        copy.Set(second);
        EXPECT_EQ(first->GetUserCount(), 1);
        EXPECT_EQ(second->GetUserCount(), 1);
        // Setting the same resource again must not add a second use.
        copy.Set(second);
        EXPECT_EQ(second->GetUserCount(), 1);
        // A move passes the use on without changing the count, and the emptied handle gives
        // nothing back when it is destroyed.
        ResourceHandle<MainThreadResource> moved = std::move(copy);
        EXPECT_EQ(second->GetUserCount(), 1);
        moved.Release();
        EXPECT_EQ(second->GetUserCount(), 0);
        EXPECT_FALSE(moved);
    }
    // Only holder still had a resource at the end of the block. A second decrease by the moved or
    // released handles would have left a count below zero.
    EXPECT_EQ(first->GetUserCount(), 0);
    EXPECT_EQ(journal.destroyed.load(), 0); // counting never frees
}

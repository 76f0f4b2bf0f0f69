#include "economy/WZManage_Rs.h"

#include "core/GameData.h"
#include "core/MyUIJson.h"
#include "engine/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// ---- orders --------------------------------------------------------------------------------------------------

bool WZManage_Rs::CheckOrderTimeOver(double start, float allTime) {
    return static_cast<double>(allTime) - SecondsSince(start) <= 0.0;
}

float WZManage_Rs::GetQueueRat() {
    const int i = DrawInt(0, 5);
    return arrQueueRat[(i >= 0 && i < 5) ? i : 0];
}

int WZManage_Rs::GetQueue(double start, float rat) {
    const double e = SecondsSince(start);
    const auto minutes = static_cast<std::int64_t>(e / 60.0);
    const auto day = static_cast<std::int64_t>(e / 86400.0);
    const auto queueOf = [rat](std::int64_t d) {
        if (d < INT32_MIN || d > INT32_MAX) return 1.0;
        const queue* row = MyUIJson::config.queue.Find(static_cast<int>(d));
        return row != nullptr ? std::floor(static_cast<double>(row->queue1) * static_cast<double>(rat)) : 1.0;
    };
    const double a = queueOf(day);
    const double b = queueOf(day + 1);
    const double dayShare = static_cast<double>(minutes % 1440) / 1440.0;
    return static_cast<int>(std::floor(a - dayShare * (a - b) + 0.5));
}

void WZManage_Rs::PlaceOrder(int gameId, bool isLevel, int adCount) {
    GameData& data = Data();
    if (isLevel) {
        data.tiXianLevel += diamond_maxLevel;
    } else {
        data.zuanShi -= static_cast<double>(diamond_max);
        data.diamondBaoLiuCount = 0;
    }
    RefreshAllDiamondStr();
    OrderData order;
    order.hasAdCount = adCount;
    order.startTime = engine::Clock::NowOADate();
    order.state = OrderEnum::red;
    order.isLevel = isLevel;
    data.dicGameOrderData[gameId].push_back(order);
    MarkDirty();
    if (isLevel) {
        SendEventOnece("gb12_lvcash");
    } else {
        const bool hadFirst =
            std::find(data.hasSendEvent.begin(), data.hasSendEvent.end(), "gb08_cash11") != data.hasSendEvent.end();
        SendEventOnece(hadFirst ? "gb10_cash21" : "gb08_cash11");
    }
}

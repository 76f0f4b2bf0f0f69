#include "economy/WZManage_Rs.h"

#include "core/GameData.h"
#include "core/MyUIJson.h"
#include "engine/Clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

// ---- orders --------------------------------------------------------------------------------------------------

bool WZManage_Rs::CheckOrderTimeOver(double start, float allTime) {
    return static_cast<double>(allTime) - SecondsSince(start) <= 0.0;
}

float WZManage_Rs::GetQueueRat() {
    const int i = DrawInt(0, 5);
    return arrQueueRat[(i >= 0 && i < 5) ? i : 0];
}

int WZManage_Rs::GetQueue(double start, float rat) {
    // A clock set back before the order turned green reads as its first moment, never as a longer queue.
    const double e = std::max(0.0, SecondsSince(start));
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
    // A broken table (negative lengths) must not show a negative position.
    return std::max(0, static_cast<int>(std::floor(a - dayShare * (a - b) + 0.5)));
}

int WZManage_Rs::ShowQueue(OrderData& order) {
    const int now = GetQueue(order.startTime, order.queueRat);
    if (order.queueLow >= 0 && now >= order.queueLow) return order.queueLow;
    order.queueLow = now;
    MarkDirty();
    return now;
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

int WZManage_Rs::GetRedAdCount(OrderData& order, int adCount) {
    if (adCount < order.hasAdCount) {
        LogOnce("order-baseline", "ORDER: the advert count " + std::to_string(adCount) +
                                      " is below an order's baseline " + std::to_string(order.hasAdCount) +
                                      ", baseline moved down");
        order.hasAdCount = adCount;
        MarkDirty();
    }
    return adCount - order.hasAdCount;
}

void WZManage_Rs::RefreshOrderState(OrderData& order, int adCount) {
    switch (order.state) {
        case OrderEnum::red:
            // The advert test comes first: 50 adverts activate an order even when it is seen after its 24 hours.
            if (GetRedAdCount(order, adCount) >= redOredrNeedAd) {
                order.state = OrderEnum::yellow;
                order.hasAdCount = 0;
                order.startTime = engine::Clock::NowOADate();
                order.hasTime = 0.0;
                MarkDirty();
            } else if (CheckOrderTimeOver(order.startTime, redOrderTime)) {
                // The price is not given back: the order simply expired.
                order.state = OrderEnum::gray;
                order.hasAdCount = 0;
                order.startTime = 0.0;
                order.hasTime = 0.0;
                MarkDirty();
            }
            SendEventOnece("gb08_cash12");
            break;
        case OrderEnum::yellow:
            if (static_cast<double>(yellowOrderTime) - order.hasTime <= 0.0) {
                order.state = OrderEnum::green;
                order.hasAdCount = 0;
                order.startTime = engine::Clock::NowOADate();
                order.queueRat = GetQueueRat();
                order.queueLow = -1;
                order.hasTime = 0.0;
                MarkDirty();
            }
            SendEventOnece("gb08_cash13");
            break;
        case OrderEnum::green:
            SendEventOnece("gb08_cash14");
            break;
        case OrderEnum::gray:
            break;
    }
}

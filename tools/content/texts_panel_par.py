# Texts of the game screen's swipe caption: its one-time tip and its line in the instructions. Key = English
# text; 15 translations in the column order of make_config.LANG_COLUMNS[1:].

TEXTS = [
    ("Swipes so far", [
        "Deslizes até agora", "Leretan setakat ini", "Usapan sejauh ini", "จำนวนการปัดตอนนี้", "Số lần vuốt hiện tại",
        "Deslizamientos hasta ahora", "Свайпов сейчас", "Glissements jusqu'ici", "Wischer bisher",
        "अब तक के स्वाइप", "今回のスワイプ数", "현재 스와이프 수", "Şu ana kadarki kaydırma", "عدد السحبات حتى الآن",
        "Mga swipe sa ngayon"]),
    ("Par: fewest swipes possible", [
        "Par: mínimo de deslizes", "Par: leretan paling sedikit", "Par: usapan paling sedikit",
        "พาร์: จำนวนปัดน้อยที่สุด", "Par: số lần vuốt ít nhất", "Par: mínimo de deslizamientos",
        "Пар: меньше всего свайпов", "Par : le moins de glissements", "Par: die wenigsten Wischer",
        "पार: सबसे कम स्वाइप", "パー：最少スワイプ数", "파: 가장 적은 스와이프 수", "Par: en az kaydırma",
        "المعدل: أقل عدد من السحبات", "Par: pinakakaunting swipe"]),
    ("Your best win", [
        "Sua melhor vitória", "Kemenangan terbaik anda", "Kemenangan terbaikmu", "ผลชนะที่ดีที่สุดของคุณ",
        "Kết quả thắng tốt nhất", "Tu mejor victoria", "Ваш лучший результат", "Votre meilleure victoire",
        "Dein bester Sieg", "आपकी सबसे अच्छी जीत", "あなたのベスト記録", "나의 최고 기록", "En iyi galibiyetin",
        "أفضل فوز لك", "Pinakamahusay mong panalo"]),
    ("Won at par", [
        "Vencido no par", "Menang pada par", "Menang sesuai par", "ชนะด้วยพาร์", "Thắng đúng par", "Ganado en par",
        "Победа за пар", "Gagné au par", "Mit Par gewonnen", "पार पर जीता", "パーでクリア", "파로 클리어",
        "Par ile kazanıldı", "فوز بالمعدل", "Napanalunan sa par"]),
    ("· Under the level number: your swipes this try, the flag with par (the fewest swipes that paint the level) "
     "and the medal with your best win. A crown shows a level won at par.", [
         "· Abaixo do número do nível: seus deslizes nesta tentativa, a bandeira com o par (o mínimo de deslizes "
         "que pinta o nível) e a medalha com sua melhor vitória. Uma coroa mostra um nível vencido no par.",
         "· Di bawah nombor tahap: leretan anda dalam cubaan ini, bendera dengan par (leretan paling sedikit untuk "
         "mewarnakan tahap) dan pingat dengan kemenangan terbaik anda. Mahkota menunjukkan tahap yang dimenangi "
         "pada par.",
         "· Di bawah nomor level: usapanmu di percobaan ini, bendera dengan par (usapan paling sedikit untuk "
         "mewarnai level) dan medali dengan kemenangan terbaikmu. Mahkota menandai level yang dimenangkan sesuai "
         "par.",
         "· ใต้หมายเลขด่าน: จำนวนการปัดในรอบนี้ ธงพร้อมพาร์ (จำนวนปัดน้อยที่สุดที่ระบายสีทั้งด่าน) "
         "และเหรียญพร้อมผลชนะที่ดีที่สุดของคุณ มงกุฎแสดงว่าคุณชนะด่านนั้นด้วยพาร์",
         "· Dưới số màn: số lần vuốt ở lượt này, lá cờ với par (số lần vuốt ít nhất để tô kín màn) và huy chương "
         "với kết quả thắng tốt nhất của bạn. Vương miện cho biết màn đã thắng đúng par.",
         "· Bajo el número de nivel: tus deslizamientos en este intento, la bandera con el par (el mínimo de "
         "deslizamientos que pinta el nivel) y la medalla con tu mejor victoria. Una corona indica un nivel ganado "
         "en par.",
         "· Под номером уровня: ваши свайпы в этой попытке, флажок с паром (наименьшее число свайпов, чтобы "
         "закрасить уровень) и медаль с вашим лучшим результатом. Корона отмечает уровень, пройденный за пар.",
         "· Sous le numéro du niveau : vos glissements de cet essai, le drapeau avec le par (le moins de "
         "glissements pour peindre le niveau) et la médaille avec votre meilleure victoire. Une couronne marque un "
         "niveau gagné au par.",
         "· Unter der Levelnummer: deine Wischer in diesem Versuch, die Flagge mit Par (die wenigsten Wischer, die "
         "das Level färben) und die Medaille mit deinem besten Sieg. Eine Krone zeigt ein mit Par gewonnenes Level.",
         "· लेवल नंबर के नीचे: इस प्रयास के आपके स्वाइप, पार के साथ झंडा (लेवल रंगने के लिए सबसे कम स्वाइप) और "
         "आपकी सबसे अच्छी जीत के साथ पदक। मुकुट दिखाता है कि लेवल पार पर जीता गया।",
         "· レベル番号の下：今回のスワイプ数、旗はパー（レベルを塗りきる最少スワイプ数）、メダルはあなたのベスト記録です。"
         "王冠はパーでクリアしたレベルの印です。",
         "· 레벨 번호 아래: 이번 시도의 스와이프 수, 깃발은 파(레벨을 모두 칠하는 가장 적은 스와이프 수), 메달은 나의 "
         "최고 기록입니다. 왕관은 파로 클리어한 레벨을 뜻합니다.",
         "· Seviye numarasının altında: bu denemedeki kaydırmaların, par ile bayrak (seviyeyi boyayan en az "
         "kaydırma) ve en iyi galibiyetinle madalya. Taç, par ile kazanılan bir seviyeyi gösterir.",
         "· تحت رقم المستوى: عدد سحباتك في هذه المحاولة، والعلم مع المعدل (أقل عدد من السحبات لتلوين المستوى)، "
         "والميدالية مع أفضل فوز لك. يظهر التاج عند الفوز بالمستوى بالمعدل.",
         "· Sa ilalim ng numero ng level: ang mga swipe mo sa subok na ito, ang bandila na may par (pinakakaunting "
         "swipe para makulayan ang level) at ang medalya na may pinakamahusay mong panalo. Ang korona ay para sa "
         "level na napanalunan sa par."]),
]

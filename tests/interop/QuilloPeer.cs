// The game's save records as a .NET program declares them, written and read by Mono's
// BinaryFormatter: the reference the game's own save code is checked against.
//   mono Quillo.exe write-cases DIR      writes every case as DIR/<case>.svgm and DIR/<case>.json
//   mono Quillo.exe write-gaps DIR       the same for saves whose record arrays have empty slots
//   mono Quillo.exe read FILE...         reads each save and writes what it holds to FILE.mono.json
//   mono Quillo.exe rewrite IN OUT       reads a save and writes it again
//   mono Quillo.exe bench FILE N         times N serialisations of the save's graph (microseconds)
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class PetData {
    public string AnilalSOName { get; set; }
    public string Name { get; set; }
    public double ID { get; set; }
    public double DateOfBirthTimestamp { get; set; }
    public double SatedTillTimestamp { get; set; }
    public double HungryPersent { get; set; }
    public double HappinesTillTimestamp { get; set; }
    public double HappinesPersent { get; set; }
    public double ClearTillTimestamp { get; set; }
    public double HygienePersent { get; set; }
    public double AliveTillTimestamp { get; set; }
    public double LastPooTimestamp { get; set; }
    public double NextSleepCycleTimestamp { get; set; }
    public double AllDreamsDuration { get; set; }
    public double FeltAsleepTimeStamp { get; set; }
    public bool IsFemale { get; set; }
    public bool IsX_X { get; set; }
    public bool IsX_XAcnowledged { get; set; }
}

[Serializable]
public class PlayerData {
    public int Gold { get; set; }
    public int Diamonds { get; set; }
    public int PooAmount { get; set; }
    public double LastDailyRewardTimestamp { get; set; }
    public int DailyLoginsStreek { get; set; }
    public bool isSleepingTime { get; set; }
    public string[] inventoryFoodKeys { get; set; }
    public int[] inventoryFoodValues { get; set; }
    public PetData[] inventoryPets { get; set; }
}

[Serializable]
public class Prefs {
    public string[] intKeys = new string[100];
    public int[] intValues = new int[100];
    public string[] stringKeys = new string[100];
    public string[] stringValues = new string[100];
    public string[] boolKeys = new string[100];
    public bool[] boolValues = new bool[100];

    static int Slot(string[] keys, string key) {
        int used = 0;
        foreach (string k in keys) if (k != null) used++;
        for (int i = 0; i < used; i++) if (keys[i] == key) return i;
        return used;
    }
    public void SetInt(string key, int value) { int i = Slot(intKeys, key); intKeys[i] = key; intValues[i] = value; }
    public void SetString(string key, string value) { int i = Slot(stringKeys, key); stringKeys[i] = key; stringValues[i] = value; }
    public void SetBool(string key, bool value) { int i = Slot(boolKeys, key); boolKeys[i] = key; boolValues[i] = value; }
    public static Prefs Defaults() {
        var prefs = new Prefs();
        prefs.SetBool("MusicOnOff", true);
        prefs.SetBool("SoundOnOff", true);
        prefs.SetBool("NotificationOnOff", true);
        prefs.SetString("LanguageValue", "EN");
        return prefs;
    }
}

[Serializable]
public class GameSaveData {
    public PlayerData playerData { get; set; }
    public Prefs prefs;
}

[Serializable]
public class PlayMachineData {
    public int BateriesAmount { get; set; }
    public double LastRecievedBateryTimestamp { get; set; }
    public int Runner_GamesPlayed { get; set; }
    public int Runner_ScoresEarned { get; set; }
    public int Runner_MaxScore { get; set; }
}

[Serializable]
public class ImprovableItemsData {
    public Item[] improvableItems;

    [Serializable]
    public class Item {
        public string soName;
        public string[] ids;
        public ItemStates[] states;
    }

    public enum ItemStates { Locked = 0, InBox = 1, Unlocked = 2, Placed = 3 }
}

// The records as JSON, in the shape the game's quillo-save tool prints.
static class Json {
    public static string Of(object root) {
        var text = new StringBuilder();
        Value(text, root);
        return text.ToString();
    }

    static void Value(StringBuilder o, object v) {
        if (v == null) { o.Append("null"); return; }
        if (v is string) { Text(o, (string)v); return; }
        if (v is bool) { o.Append((bool)v ? "true" : "false"); return; }
        if (v is int) { o.Append(((int)v).ToString(CultureInfo.InvariantCulture)); return; }
        if (v is double) { Number(o, (double)v); return; }
        if (v is ImprovableItemsData.ItemStates) { o.Append(((int)v).ToString(CultureInfo.InvariantCulture)); return; }
        if (v is Array) {
            o.Append('[');
            bool first = true;
            foreach (object e in (Array)v) { if (!first) o.Append(','); first = false; Value(o, e); }
            o.Append(']');
            return;
        }
        o.Append('{');
        bool firstMember = true;
        foreach (var p in v.GetType().GetProperties()) { Member(o, ref firstMember, p.Name, p.GetValue(v, null)); }
        foreach (var f in v.GetType().GetFields()) { Member(o, ref firstMember, f.Name, f.GetValue(v)); }
        o.Append('}');
    }

    static void Member(StringBuilder o, ref bool first, string name, object v) {
        if (!first) o.Append(',');
        first = false;
        Text(o, name);
        o.Append(':');
        Value(o, v);
    }

    static void Number(StringBuilder o, double d) {
        if (double.IsNaN(d)) o.Append("\"NaN\"");
        else if (double.IsPositiveInfinity(d)) o.Append("\"Infinity\"");
        else if (double.IsNegativeInfinity(d)) o.Append("\"-Infinity\"");
        else o.Append(d.ToString("G17", CultureInfo.InvariantCulture));
    }

    static void Text(StringBuilder o, string s) {
        o.Append('"');
        foreach (char c in s) {
            if (c == '"' || c == '\\') o.Append('\\').Append(c);
            else if (c < 0x20) o.Append("\\u").Append(((int)c).ToString("x4"));
            else o.Append(c);
        }
        o.Append('"');
    }
}

static class Cases {
    // Every text is interned, so that equal texts are one object, as the game's writer sees them.
    static string S(string s) { return s == null ? null : string.Intern(s); }

    static readonly string[] Species = { "Dog_Corgi", "Cat_Siamese", "Dog_Husky", "Cat_Ginger" };
    static readonly string[] Names = { "Rex", "Мурзик", "🐶 Бублик", "Łatka", "Ñoño", "Kitty 🐱✨", "Ёжик", "" };

    static PetData Pet(int i) {
        double now = 1735000000.25 + i * 3600.123456789;
        return new PetData {
            AnilalSOName = S(Species[i % Species.Length]),
            Name = S(Names[i % Names.Length] + (i >= Names.Length ? " " + i : "")),
            ID = now, DateOfBirthTimestamp = now,
            SatedTillTimestamp = now + 21600.5, HungryPersent = (i % 3 == 0) ? -0.125 : 0.75 + i / 1000.0,
            HappinesTillTimestamp = now + 28800, HappinesPersent = 1.0 / (i + 3),
            ClearTillTimestamp = now + 43200, HygienePersent = Math.PI / (i + 1),
            AliveTillTimestamp = now + 21600.5 + 90000, LastPooTimestamp = now - 17,
            NextSleepCycleTimestamp = now + 7200, AllDreamsDuration = i * 60.5,
            FeltAsleepTimeStamp = (i % 4 == 1) ? now + 100 : 0,
            IsFemale = i % 2 == 0, IsX_X = i % 7 == 6, IsX_XAcnowledged = i % 14 == 13,
        };
    }

    static GameSaveData Game(int pets, int foods, Prefs prefs) {
        var player = new PlayerData {
            Gold = 1000 + pets * 37, Diamonds = 50 - pets, PooAmount = pets % 5,
            LastDailyRewardTimestamp = pets == 0 ? 0 : 1734998400.0, DailyLoginsStreek = pets % 7,
            isSleepingTime = pets % 2 == 1,
            inventoryFoodKeys = new string[foods], inventoryFoodValues = new int[foods],
            inventoryPets = new PetData[pets],
        };
        string[] foodNames = { "Food_Bone", "Food_Fish", "Food_Milk", "Еда_Каша", "Food_🍔", "Food_Cake" };
        for (int i = 0; i < foods; i++) { player.inventoryFoodKeys[i] = S(foodNames[i % foodNames.Length]); player.inventoryFoodValues[i] = i * 3 + 1; }
        for (int i = 0; i < pets; i++) player.inventoryPets[i] = Pet(i);
        return new GameSaveData { playerData = player, prefs = prefs };
    }

    static Prefs BusyPrefs() {
        var prefs = Prefs.Defaults();
        prefs.SetString(S("LanguageValue"), S("UA"));
        prefs.SetBool(S("SoundOnOff"), false);
        prefs.SetInt(S("QuilloCat_reminingGoldOfMiniGame"), 420);
        prefs.SetInt(S("notificationEvent:Food_Rex"), -7);
        prefs.SetInt(S("notificationEvent:X_X_Мурзик"), int.MaxValue);
        prefs.SetString(S("ключ"), S("значение 🐾"));
        prefs.SetString(S("empty"), S(""));
        prefs.SetString(S("absent"), null);
        return prefs;
    }

    static Prefs FullPrefs() {
        var prefs = Prefs.Defaults();
        for (int i = 0; i < 100; i++) prefs.SetInt(S("k" + i), i * i - 50);
        for (int i = 0; i < 96; i++) prefs.SetBool(S("b" + i), i % 3 == 0);
        return prefs;
    }

    static ImprovableItemsData Items() {
        var S0 = ImprovableItemsData.ItemStates.Locked;
        var S1 = ImprovableItemsData.ItemStates.InBox;
        var S2 = ImprovableItemsData.ItemStates.Unlocked;
        var S3 = ImprovableItemsData.ItemStates.Placed;
        return new ImprovableItemsData {
            improvableItems = new[] {
                new ImprovableItemsData.Item { soName = S("Lamp"), ids = new[] { S("lamp_default"), S("lamp_red"), S("lamp_🌙") }, states = new[] { S3, S0, S1 } },
                new ImprovableItemsData.Item { soName = S("Sofa"), ids = new[] { S("default"), S("sofa_blue"), S("sofa_green"), S("sofa_pink") }, states = new[] { S2, S3, S1, S0 } },
                new ImprovableItemsData.Item { soName = S("Окно"), ids = new string[0], states = new ImprovableItemsData.ItemStates[0] },
                new ImprovableItemsData.Item { soName = S("Rug"), ids = new[] { S("default") }, states = new[] { S3 } },
            },
        };
    }

    public static Dictionary<string, object> All() {
        var all = new Dictionary<string, object>();
        all["game_30_pets"] = Game(30, 6, BusyPrefs());
        all["game_10_pets"] = Game(10, 4, Prefs.Defaults());
        all["game_null_prefs_no_food"] = Game(1, 0, null);
        all["game_no_pets"] = Game(0, 0, Prefs.Defaults());
        all["game_full_tables"] = Game(3, 2, FullPrefs());
        all["playmachine"] = new PlayMachineData { BateriesAmount = 7, LastRecievedBateryTimestamp = 1735001234.5678, Runner_GamesPlayed = 12, Runner_ScoresEarned = 3456, Runner_MaxScore = 0 };
        all["playmachine_extremes"] = new PlayMachineData { BateriesAmount = int.MinValue, LastRecievedBateryTimestamp = double.Epsilon, Runner_GamesPlayed = int.MaxValue, Runner_ScoresEarned = -1, Runner_MaxScore = 5 };
        all["items_every_state"] = Items();
        all["items_none"] = new ImprovableItemsData { improvableItems = new ImprovableItemsData.Item[0] };
        return all;
    }

    // Arrays of records with empty slots, one alone and a run of them, as .NET writes them.
    public static Dictionary<string, object> Gaps() {
        var all = new Dictionary<string, object>();
        var game = Game(5, 2, Prefs.Defaults());
        game.playerData.inventoryPets[0] = null;
        game.playerData.inventoryPets[2] = null;
        game.playerData.inventoryPets[3] = null;
        all["game_pet_gaps"] = game;
        var items = Items();
        items.improvableItems[1] = null;
        all["items_gap"] = items;
        return all;
    }
}

static class Peer {
    static readonly BinaryFormatter Formatter = new BinaryFormatter();

    static object Read(string path) { using (var file = File.OpenRead(path)) return Formatter.Deserialize(file); }
    static void Write(string path, object root) { using (var file = File.Create(path)) Formatter.Serialize(file, root); }

    static int Main(string[] args) {
        if (args.Length == 2 && (args[0] == "write-cases" || args[0] == "write-gaps")) {
            Directory.CreateDirectory(args[1]);
            foreach (var entry in args[0] == "write-cases" ? Cases.All() : Cases.Gaps()) {
                Write(Path.Combine(args[1], entry.Key + ".svgm"), entry.Value);
                File.WriteAllText(Path.Combine(args[1], entry.Key + ".json"), Json.Of(entry.Value), new UTF8Encoding(false));
            }
            return 0;
        }
        if (args.Length >= 2 && args[0] == "read") {
            for (int i = 1; i < args.Length; i++) File.WriteAllText(args[i] + ".mono.json", Json.Of(Read(args[i])), new UTF8Encoding(false));
            return 0;
        }
        if (args.Length == 3 && args[0] == "rewrite") { Write(args[2], Read(args[1])); return 0; }
        if (args.Length == 3 && args[0] == "bench") return Bench(args[1], int.Parse(args[2], CultureInfo.InvariantCulture));
        Console.Error.WriteLine("usage: write-cases DIR | write-gaps DIR | read FILE... | rewrite IN OUT | bench FILE N");
        return 2;
    }

    static int Bench(string path, int iterations) {
        object graph = Read(path);
        var stream = new MemoryStream(1 << 16);
        var times = new double[iterations];
        for (int warm = 0; warm < Math.Min(iterations, 2000); warm++) { stream.SetLength(0); Formatter.Serialize(stream, graph); }
        for (int i = 0; i < iterations; i++) {
            stream.SetLength(0);
            long start = Stopwatch.GetTimestamp();
            Formatter.Serialize(stream, graph);
            times[i] = (Stopwatch.GetTimestamp() - start) * 1e6 / Stopwatch.Frequency;
        }
        Array.Sort(times);
        Console.WriteLine("mono_serialize_us median {0:F2} p90 {1:F2} min {2:F2} bytes {3}",
            times[iterations / 2], times[iterations * 9 / 10], times[0], stream.Length);
        return 0;
    }
}

"""Word lists for invented names: wineries, people, streets and wine labels.

Every winery, person and street in the reference library is made up. The lists avoid names that belong to
well-known wineries, and BLOCKED lists whole names that must never be produced.
"""

# First half of a winery name: birds, plants, animals and bush or farm things.
WINERY_FIRST = [
    "Saltbush", "Crooked Gum", "Quandong", "Wattlebird", "Bluestone", "Currawong", "Pardalote", "Boobook",
    "Candlebark", "Yellowbox", "Greybox", "Manna Gum", "Ribbon Gum", "Snow Gum", "Mallee Root", "Bottlebrush",
    "Wild Fennel", "Paperbark", "Sheoak", "Silky Oak", "Lignum", "Bluebush", "Samphire", "Emu Wren",
    "Fairy Wren", "Thornbill", "Curlew", "Egret", "Dunnart", "Bandicoot", "Quoll", "Bilby",
    "Spoonbill", "Rosella", "Lorikeet", "Cockatoo", "Brolga", "Jabiru", "Nightjar", "Tawny Frogmouth",
    "Button Grass", "Kangaroo Grass", "Native Cherry", "Hop Bush", "Wild Hops", "Sandpiper", "Plover",
    "Woodswallow", "Treecreeper", "Honeyeater", "Silvereye", "Grassbird", "Crake", "Dotterel", "Lapwing",
    "Slab Hut", "Tin Kettle", "Lantern", "Old Tannery", "Teamsters", "Bullock Dray", "Shearers", "Drovers",
    "Stockyard", "Windmill", "Wagon Wheel", "Cartwright", "Cooper's Yard", "Sawpit", "Kiln", "Lime Burner",
    "Copper Kettle", "Moonah", "Coast Banksia", "Kurrajong", "Wilga", "Belah", "Myall",
    "Redgum Ford", "Boronia", "Correa", "Everlasting", "Billy Button", "Flannel Flower", "Waratah Bend",
    "Ironstone Lane", "Shale", "Basalt", "Flint", "Mica", "Schist",
]
# Second half of a winery name: landforms and farm places.
WINERY_SECOND = [
    "Ridge", "Hollow", "Gully", "Flat", "Creek", "Bend", "Rise", "Spur", "Knoll", "Saddle", "Gap", "Crossing",
    "Springs", "Paddock", "Hill", "Downs", "Vale", "Bluff", "Reach", "Run", "Track", "Siding", "Lagoon",
    "Waterhole", "Soak", "Corner", "Slope", "Terrace", "Plateau", "Scarp", "Ford", "Rocks", "Well", "Station",
]
WINERY_SUFFIX = ["Estate", "Vineyard", "Vineyards", "Wines", "Cellars", "Wine Co", "Estate", "Wines", "", "", ""]

# First names, for founders, winemakers and the people wine labels are named after.
FIRST_NAMES = {
    "anglo": ["Ada", "Agnes", "Alice", "Beatrice", "Clara", "Edith", "Eliza", "Florence", "Grace", "Harriet",
              "Ivy", "Jessie", "Lillian", "Mabel", "Maud", "Nell", "Olive", "Ruby", "Violet", "Winifred",
              "Albert", "Alfred", "Archibald", "Bert", "Cecil", "Clem", "Ernest", "Frank", "Harold", "Horace",
              "Jack", "Les", "Norm", "Percy", "Reg", "Stan", "Thomas", "Walter", "Wal", "William"],
    "german": ["Anna", "Auguste", "Emilie", "Hedwig", "Johanna", "Luise", "Maria", "Ottilie", "Wilhelmina",
               "Carl", "Friedrich", "Gottlieb", "Heinrich", "Johann", "Karl", "Otto", "Traugott", "Wilhelm"],
    "italian": ["Antonietta", "Carmela", "Giovanna", "Lucia", "Rosa", "Teresa", "Angelo", "Antonio", "Battista",
                "Domenico", "Giuseppe", "Luigi", "Pietro", "Rocco", "Vittorio"],
    "slavic": ["Ana", "Katarina", "Marija", "Nada", "Ivan", "Josip", "Marko", "Nikola", "Stjepan", "Tomislav"],
    "greek": ["Eleni", "Despina", "Sophia", "Georgios", "Nikos", "Dimitri", "Kostas"],
    "modern": ["Amelia", "Bec", "Caitlin", "Chloe", "Claire", "Emma", "Georgia", "Hannah", "Jess", "Kate",
               "Laura", "Lucy", "Mia", "Nadia", "Priya", "Rachel", "Sally", "Tess", "Zoe", "Adam", "Ben", "Callum",
               "Dan", "Ewan", "Finn", "Hamish", "Jake", "Josh", "Liam", "Lachlan", "Matt", "Nick", "Oscar",
               "Pat", "Rory", "Sam", "Toby", "Will", "Yusuf", "Arjun", "Mei", "Hiro", "Anh", "Sione"],
}
SURNAMES = {
    "anglo": ["Ashby", "Bellchambers", "Birtles", "Blackall", "Brigstock", "Caddick", "Coldrey", "Crossthwaite",
              "Dimmick", "Dunsford", "Fairlie", "Frewin", "Gillard", "Goodall", "Hallett-Price", "Haskard",
              "Holdsworth", "Inglis", "Kellaway", "Kittson", "Latchford", "Mawby", "Merriweather", "Nankervis",
              "Oddie", "Penhall", "Pengilly", "Quayle", "Rawnsley", "Renfrey", "Ruddock", "Scobie", "Sheehy",
              "Tonkin", "Trebilcock", "Treweeke", "Varcoe", "Westcott", "Whitlock", "Yeoland"],
    "german": ["Auricht", "Bittner", "Dohnt", "Ehlers", "Fiedler", "Grossmann", "Hahnel", "Jaensch", "Kluge",
               "Lienert", "Materne", "Noack", "Pfitzner", "Rischbieth", "Seidel", "Schiller", "Trautwein",
               "Vogt", "Wendt", "Zadow"],
    "italian": ["Bassanese", "Cantamessa", "Dal Pra", "Fantin", "Gallina", "Lorenzon", "Marchetto", "Nardone",
                "Pezzutto", "Rinaldo", "Sartor", "Tomasetti", "Vendrame", "Zanotto"],
    "slavic": ["Baric", "Dragicevic", "Grubisic", "Jurjevic", "Kovacevic", "Mrsic", "Radalj", "Tadic"],
    "greek": ["Andreou", "Karamanlis", "Papadakis", "Stavrou", "Vlahos"],
    "modern": ["Abbott", "Bradshaw", "Chen", "Donnelly", "Ellery", "Farquhar", "Gunasekara", "Hartigan",
               "Iredale", "Kaur", "Lindqvist", "McCrae", "Nguyen", "O'Farrell", "Patel", "Quirke", "Rafferty",
               "Sorensen", "Tanaka", "Underwood", "Vasquez", "Whitmore", "Yates", "Zammit", "Brennan", "Castles",
               "Dalziel", "Fenwick", "Gorman", "Halloran", "Jamieson-Lee", "Kirwan", "Loveday", "Mellish",
               "Nicol", "Pryor", "Rowntree", "Sutcliffe", "Tregenza", "Vickery", "Waddell"],
}
# Which heritages settle where (weights); the rest are "anglo".
HERITAGE_BY_REGION = {
    "Barossa Valley": {"german": 6, "anglo": 3},
    "Eden Valley": {"german": 5, "anglo": 3},
    "Clare Valley": {"anglo": 5, "german": 2},
    "Langhorne Creek": {"anglo": 5, "german": 1},
    "Riverland": {"italian": 3, "greek": 1, "anglo": 3},
    "Riverina": {"italian": 6, "anglo": 2},
    "Murray Darling": {"italian": 3, "greek": 2, "anglo": 3},
    "King Valley": {"italian": 6, "anglo": 2},
    "Alpine Valleys": {"italian": 4, "anglo": 3},
    "Swan Valley": {"slavic": 5, "italian": 1, "anglo": 2},
    "Granite Belt": {"italian": 3, "anglo": 4},
    "Rutherglen": {"anglo": 6},
    "Glenrowan": {"anglo": 5, "italian": 1},
}

STREET_FIRST = [
    "Quarry Hill", "Stockyard", "Old Coach", "Pardalote", "Lantern Gully", "Sawpit", "Wattlebird", "Tin Kettle",
    "Teamsters", "Schoolhouse", "Bullock Track", "Cemetery", "Mill Race", "Dairy Flat", "Limekiln", "Candlebark",
    "Cobblers", "Ironbark Spur", "Saltbush", "Orchard", "Blacksmiths", "Granary", "Butter Factory",
    "Pump House", "Kingfisher", "Drovers Gap", "Survey", "Telegraph", "Chapel Farm", "Water Race",
    "Shearing Shed", "Five Mile", "Seven Mile", "Ten Chain", "Boundary Fence", "Horseshoe Bend", "Gum Flat",
    "Dingo Fence", "Tannery", "Coach House", "Slab Hut", "Fernleigh", "Wheatsheaf", "Plough Inn", "Brickworks",
    "Old Post Office", "Ferry Crossing", "Bakehouse", "Hermitage Farm", "Red Gate", "Bellbird Gully",
    "Boobook", "Curlew", "Heron Flat", "Sandpiper", "Creamery", "Cider Mill", "Hop Kiln",
]
STREET_TYPE = ["Road", "Road", "Road", "Lane", "Lane", "Track", "Way", "Drive", "Road"]

# Label names: "The ..." characters, with a sentence that says why the wine is named after them.
LABEL_CHARACTERS = {
    "Drover": "remembers the drovers who walked sheep along the old stock route at the bottom of the property",
    "Shearer": "honours the shearing teams who worked the woolshed that still stands beside the vines",
    "Bullocky": "is named for the bullock drivers who hauled the first barrels to the railway",
    "Surveyor": "recalls the surveyor whose pegs marked out the original land grant",
    "Blacksmith": "is named for the forge that once stood where the winery is now",
    "Cooper": "honours the cooper who kept the first cellar's casks sound for forty years",
    "Stationmaster": "remembers the stationmaster of the siding where the grapes were once loaded",
    "Swagman": "tips its hat to the travellers who slept in the old hay shed on their way through",
    "Wheelwright": "is named for the wheelwright's shop that gave the lane its name",
    "Boundary Rider": "remembers the boundary riders who mended the fences of the old run",
    "Ferryman": "recalls the ferry that carried the grapes across the river before the bridge was built",
    "Lamplighter": "is named for the grandmother who walked the rows with a lantern on frosty nights",
    "Beekeeper": "honours the hives that still sit at the edge of the vineyard",
    "Prospector": "remembers the gold seekers whose diggings still scar the hill above the vines",
    "Cartographer": "is named for the early mapmaker who first sketched the valley",
    "Naturalist": "honours a family friend who recorded the birds of the property for fifty years",
    "Stonemason": "is named for the mason who built the cellar walls from stone cleared off the paddock",
    "Pruner": "honours the crew who hand-prune every vine through the winter",
    "Matriarch": "honours the grandmother who ran the vineyard alone for twenty years",
    "Patriarch": "honours the founder of the family vineyard",
    "Schoolteacher": "remembers the teacher whose one-room school stood on the corner block",
    "Postmistress": "is named for the great-aunt who ran the district post office from the homestead",
    "Well Digger": "remembers the man who dug the property's first well by hand",
    "Horse Whisperer": "honours the Clydesdales that worked the vineyard until the nineteen-fifties",
    "Tinker": "tips its hat to the travelling tinker who mended the family's pots each spring",
    "Gatekeeper": "is named for the old red gate at the entrance to the oldest block",
}
# Vineyard features used as label names, with the sentence about each.
LABEL_FEATURES = {
    "Old Fence": "The block sits behind a post-and-rail fence that is older than the vines",
    "Windmill Paddock": "The old windmill still turns at the top of the paddock, though the vines no longer need its water",
    "Dam Block": "These rows run down to the farm dam, where cold air drains away on frosty nights",
    "Top Block": "The top block is the highest and stoniest part of the vineyard",
    "Creek Block": "The vines grow on a bench of gravel beside the creek",
    "Quarry Block": "The rows were planted around an old stone quarry, in soil that is more rock than earth",
    "Stone Wall": "A dry-stone wall built by the first settlers shelters the vines from the southerly",
    "Back Paddock": "The back paddock was the last part of the farm to be planted and gives the smallest crops",
    "Homestead Block": "These vines surround the original homestead",
    "Long Row": "A single row more than four hundred metres long follows the contour of the hill",
    "Eastern Slope": "The vines face the morning sun and are shaded from the hottest part of the afternoon",
    "Frost Hollow": "A low, cold corner of the vineyard that ripens last of all",
    "North Face": "The steep north-facing slope catches every hour of sun",
    "Woolshed Paddock": "The paddock beside the old woolshed was planted when the sheep were sold",
    "Schoolhouse": "The block was once the playground of the district school",
    "Hilltop": "Planted on the crown of the hill, where the wind keeps the vines small and healthy",
    "Dry Creek": "The vines have never been watered; their roots follow a dry creek bed deep into the gravel",
    "Bottom Block": "The lowest, deepest soil on the property gives this wine its weight",
    "Sunday Paddock": "The family picnicked here every Sunday before the vines went in",
    "Shearing Shed": "The rows run out from the old shearing shed that now houses the barrels",
    "Lone Pine": "A single old pine stands at the end of the rows",
    "Boundary": "The vines run along the boundary fence on the poorest, stoniest ground",
    "Chapel Row": "The rows lead up to the ruins of a small stone chapel",
    "Tank Hill": "The water tank on the hill has not been used since the vines were established",
}
# Soil or rock names used as label names.
LABEL_GEOLOGY = ["Ironstone", "Bluestone", "Red Earth", "Basalt", "Slate Hill", "Limestone Shelf",
                 "Granite Ridge", "Terra Firma", "Gravel Pit", "Black Soil", "White Sand",
                 "Sandstone", "Buckshot"]
LABEL_SERIES_ENTRY = ["Estate", "Paddock Series", "Cellar Door Release", "Sunday Drive", "Tin Shed",
                      "Back Verandah", "Long Lunch", "Field Notes", "Picnic Race", "Regional", "Estate Grown",
                      "Little Wren", "Tractor Shed", "Hay Bale", "Dusty Boots", "Road Trip", "Front Porch"]
LABEL_RESERVE = ["Reserve", "Family Reserve", "Single Vineyard", "Old Vine", "Heritage Vines", "Winemaker's Selection",
                 "Limited Release", "Small Batch", "Barrel Selection", "Estate Reserve", "Museum Release"]
LABEL_NOUNS_ICON = ["Founder's Block", "The Patriarch", "The Matriarch", "Centenary", "Original Vines",
                    "Grand Reserve", "The Settler", "First Planting"]

# Names, without the Estate/Wines suffix, that must not be produced because real wineries use them.
BLOCKED = [
    "ironbark hill", "wild duck creek", "stringybark ridge", "kurrajong downs", "lyrebird ridge", "currawong creek",
    "wattlebird hill", "bluestone lane", "windmill hill", "plover hill", "samphire point", "drovers rest",
    "snow gum ridge", "paperbark hill", "sheoak hill", "silky oak hill", "bottlebrush hill", "lantern hill",
    "saltbush ridge creek",
]
